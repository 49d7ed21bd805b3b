#include "PageCanvas.h"

#include "WebBackend.h"

namespace toolkit::web {

void PagePaintCache::ReleaseImages() {
  if (image) page::RemoveImage(image);
  if (image_2x) page::RemoveImage(image_2x);
  image = image_2x = 0;
  dense_looked_up = false;
}

const std::string& PageCanvas::Css(const TFont& font) {
  if (!cache_.font || !cache_.font->SameFace(font)) {
    cache_.font = font;
    cache_.css_font = CssFont(font);
  }
  return cache_.css_font;
}

const page::TextMetrics& PageCanvas::Measure(const std::string& text, const std::string& css_font) {
  // A counter that ticks is measured once per value, not once per paint.
  if (text != cache_.measured_text || css_font != cache_.measured_font) {
    cache_.measured_text = text;
    cache_.measured_font = css_font;
    cache_.metrics = text.empty() ? page::TextMetrics{} : page::Measure(css_font, text);
  }
  return cache_.metrics;
}

void PageCanvas::FillRect(const TRect& r, TColor color) {
  if (r.IsEmpty()) return;
  page::Fill(window_id_, origin_.X + r.Left, origin_.Y + r.Top, r.Width(), r.Height(), Resolve(color, backend_));
}

void PageCanvas::Line(double x0, double y0, double x1, double y1, double width, TColor color) {
  page::Line(window_id_, origin_.X + x0, origin_.Y + y0, origin_.X + x1, origin_.Y + y1, width,
             Resolve(color, backend_));
}

void PageCanvas::Draw(TPoint at, const TPicture& picture) {
  if (picture.Image() != cache_.picture) {
    cache_.ReleaseImages();
    cache_.picture = picture.Image();
    if (const auto& image = cache_.picture; image && image->width > 0 && image->height > 0)
      cache_.image = page::AddImage(image->pixels.data(), image->width, image->height);
  }
  if (!cache_.image) return;
  // The drawing for a denser display, where there is one: the same logical
  // size, with detail at every pixel, from one and a half device pixels per
  // layout pixel.
  const double ratio = page::PixelRatio();
  if (ratio >= 1.5 && !cache_.dense_looked_up) {
    cache_.dense_looked_up = true;
    if (const auto dense = picture.Image2x(); dense && dense->width > 0 && dense->height > 0)
      cache_.image_2x = page::AddImage(dense->pixels.data(), dense->width, dense->height);
  }
  const int image = ratio >= 1.5 && cache_.image_2x ? cache_.image_2x : cache_.image;
  page::Image(window_id_, image, origin_.X + at.X, origin_.Y + at.Y, picture.Width(), picture.Height());
}

void PageCanvas::TextRect(const TRect& r, const std::string& text, const TFont& font, TColor color,
                          TTextPlacement placement) {
  if (r.IsEmpty() || text.empty()) return;
  const std::string& css_font = Css(font);
  const page::TextMetrics& metrics = Measure(text, css_font);
  // The context draws text at a point: the class library places it.
  const TPoint at = PlaceText(r, {metrics.width, metrics.height, metrics.ascent}, placement);
  // The page clips to the whole canvas already; a smaller rectangle clips
  // on its own.
  const bool own_clip = r.Intersect({0, 0, size_.cx, size_.cy}) != TRect{0, 0, size_.cx, size_.cy};
  if (own_clip) page::Clip(window_id_, origin_.X + r.Left, origin_.Y + r.Top, r.Width(), r.Height());
  page::Text(window_id_, origin_.X + at.X, origin_.Y + at.Y + metrics.ascent, text, css_font,
             Resolve(color, backend_));
  if (own_clip) page::Unclip(window_id_);
}

TTextExtent PageCanvas::TextExtent(const std::string& text, const TFont& font) {
  const page::TextMetrics& metrics = Measure(text, Css(font));
  return {metrics.width, metrics.height, metrics.ascent};
}

}  // namespace toolkit::web
