/*
 * Turns drawing calls in logical pixels into GDI calls on one device context. Rectangles and
 * picture origins pass through X and Y, which pin them to the painted area, while line ends are
 * scaled without that limit. Fonts come from the shared cache behind FontFor, so they are selected
 * here but not deleted. Pens and fonts are deselected after use; text colour, background mode and
 * stretch mode stay changed on the context.
 */
#include "GdiCanvas.h"

#include <algorithm>
#include <cmath>

#include "Gdi.h"

namespace toolkit::win32 {

namespace {

// GDI places text itself, by its own metrics: the placement only says where.
UINT TextFormat(TTextPlacement placement) {
  UINT across = DT_LEFT;
  switch (placement.across) {
    case TAlignment::taRightJustify: across = DT_RIGHT; break;
    case TAlignment::taCenter: across = DT_CENTER; break;
    case TAlignment::taLeftJustify: break;
  }
  // DT_VCENTER works only together with DT_SINGLELINE; DT_NOPREFIX draws an ampersand as itself.
  return across | (placement.centred_down ? DT_VCENTER : DT_TOP) | DT_SINGLELINE | DT_NOPREFIX;
}

// Draws `image` into `area`, scaled to it when the sizes differ.
void DrawPicture(HDC dc, const TRasterImage& image, const RECT& area) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = -image.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  // At four bytes a pixel, rows already meet GDI's four-byte alignment and need no padding.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width != image.width || height != image.height) SetStretchBltMode(dc, HALFTONE);
  StretchDIBits(dc, area.left, area.top, width, height, 0, 0, image.width, image.height, image.pixels.data(), &info,
                DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace

int GdiCanvas::X(int x) const {
  if (x <= 0) return area_.left;
  if (x >= logical_.Width()) return area_.right;
  // The sum is scaled, not its parts, so rounding agrees with ScaleRect: at 144 dpi, 5 + 5 gives
  // 15, while 8 + 8 would give 16.
  return Scale(logical_.Left + x, dpi_);
}

int GdiCanvas::Y(int y) const {
  if (y <= 0) return area_.top;
  if (y >= logical_.Height()) return area_.bottom;
  return Scale(logical_.Top + y, dpi_);
}

void GdiCanvas::FillRect(const TRect& r, TColor color) {
  if (r.IsEmpty()) return;
  const RECT physical = Physical(r);
  // The stock DC brush takes its colour from the context, so there is no brush to create or
  // delete.
  SetDCBrushColor(dc_, MapColor(color, backend_));
  ::FillRect(dc_, &physical, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiCanvas::Line(double x0, double y0, double x1, double y1, double width, TColor color) {
  const double scale = static_cast<double>(dpi_) / kDesignDpi;
  const auto at = [&](double logical, int origin) { return static_cast<int>(std::lround((origin + logical) * scale)); };
  // A thin line keeps at least one pixel, since its scaled width could round to 0.
  HPEN pen = CreatePen(PS_SOLID, std::max(1, static_cast<int>(std::lround(width * scale))), MapColor(color, backend_));
  HGDIOBJ old = SelectObject(dc_, pen);
  MoveToEx(dc_, at(x0, logical_.Left), at(y0, logical_.Top), nullptr);
  LineTo(dc_, at(x1, logical_.Left), at(y1, logical_.Top));
  // The pen must leave the context before it is deleted.
  SelectObject(dc_, old);
  DeleteObject(pen);
}

void GdiCanvas::Draw(TPoint at, const TPicture& picture) {
  // On a denser display, the picture drawn for its density where there is one.
  std::shared_ptr<const TRasterImage> image = dpi_ > kDesignDpi ? picture.Image2x() : nullptr;
  if (!image) image = picture.Image();
  if (!image || image->width <= 0 || image->height <= 0) return;
  // The size comes from the picture, not the chosen image, so a 16-pixel picture covers 24 pixels
  // at 144 dpi with either image.
  const RECT target{X(at.X), Y(at.Y), X(at.X) + Scale(picture.Width(), dpi_), Y(at.Y) + Scale(picture.Height(), dpi_)};
  DrawPicture(dc_, *image, target);
}

void GdiCanvas::TextRect(const TRect& r, const std::string& text, const TFont& font, TColor color,
                         TTextPlacement placement) {
  if (r.IsEmpty() || text.empty()) return;
  const std::wstring wide = Wide(text);
  HGDIOBJ old_font = SelectObject(dc_, FontFor(font, dpi_));
  SetBkMode(dc_, TRANSPARENT);
  SetTextColor(dc_, MapColor(color, backend_));
  RECT physical = Physical(r);
  // Saved after the font is selected, so RestoreDC drops only the clip and the old font still has
  // to be put back below.
  const int saved = placement.indent ? SaveDC(dc_) : 0;
  if (placement.indent) {
    IntersectClipRect(dc_, physical.left, physical.top, physical.right, physical.bottom);
    physical.left += Scale(placement.indent, dpi_);
    physical.right -= Scale(placement.indent, dpi_);
  }
  DrawTextW(dc_, wide.c_str(), static_cast<int>(wide.size()), &physical,
            TextFormat(placement) | (placement.indent ? DT_NOCLIP : 0));
  if (saved) RestoreDC(dc_, saved);
  SelectObject(dc_, old_font);
}

TTextExtent GdiCanvas::TextExtent(const std::string& text, const TFont& font) {
  const std::wstring wide = Wide(text);
  HGDIOBJ old_font = SelectObject(dc_, FontFor(font, dpi_));
  SIZE size{};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  SelectObject(dc_, old_font);
  // Measured with the font at the real density, then converted back, so results are rounded to
  // whole logical pixels.
  return {Unscale(size.cx, dpi_), Unscale(size.cy, dpi_), Unscale(metrics.tmAscent, dpi_)};
}

}  // namespace toolkit::win32
