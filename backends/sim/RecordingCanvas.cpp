/*
 * Turns drawing calls into CanvasCall records appended to calls_ in paint order, leaving out
 * fills, texts and pictures that have nothing to show. Text is placed with the same metrics
 * TextExtent reports, so layout and recording agree.
 */
#include "RecordingCanvas.h"

namespace toolkit::sim {

TTextExtent SimTextExtent(const TFont& font, const std::string& text) {
  int chars = 0;
  // UTF-8 continuation bytes are skipped, so a two-byte "é" counts once.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++chars;
  const int px = font.PixelHeight();
  const int advance = (font.Style() & fsBold) ? px * 12 : px * 11;
  // Dividing once for the whole string keeps rounding from building up: 3 plain characters at 20
  // pixels give 3 * 220 / 20 = 33.
  return {MulDiv(chars, advance, 20), MulDiv(px, 6, 5), px};
}

void RecordingCanvas::FillRect(const TRect& r, TColor color) {
  if (r.IsEmpty()) return;
  CanvasCall call;
  call.kind = CanvasCall::kFill;
  call.rect = r;
  call.color = color;
  calls_.push_back(std::move(call));
}

void RecordingCanvas::Line(double x0, double y0, double x1, double y1, double width, TColor color) {
  CanvasCall call;
  call.kind = CanvasCall::kLine;
  call.color = color;
  call.x0 = x0;
  call.y0 = y0;
  call.x1 = x1;
  call.y1 = y1;
  call.width = width;
  calls_.push_back(std::move(call));
}

void RecordingCanvas::Draw(TPoint at, const TPicture& picture) {
  std::shared_ptr<const TRasterImage> image = density_ > 1.0 ? picture.Image2x() : nullptr;
  if (!image) image = picture.Image();
  if (!image || image->width <= 0 || image->height <= 0) return;
  CanvasCall call;
  call.kind = CanvasCall::kPicture;
  // The size comes from the picture, not the chosen image, so density leaves the rectangle
  // unchanged.
  call.rect = Bounds(at.X, at.Y, picture.Width(), picture.Height());
  // The record takes no ownership: the pointer holds only while something else keeps the image
  // alive.
  call.image = image.get();
  calls_.push_back(std::move(call));
}

void RecordingCanvas::TextRect(const TRect& r, const std::string& text, const TFont& font, TColor color,
                               TTextPlacement placement) {
  if (r.IsEmpty() || text.empty()) return;
  CanvasCall call;
  call.kind = CanvasCall::kText;
  call.rect = r;
  call.color = color;
  call.text = text;
  call.face = font.Name();
  call.placement = placement;
  call.text_at = PlaceText(r, SimTextExtent(font, text), placement);
  calls_.push_back(std::move(call));
}

}  // namespace toolkit::sim
