// The class library's canvas on a GDI device context.
#pragma once

#include "WinApi.h"

#include "Canvas.h"

namespace toolkit {
class Backend;
}

namespace toolkit::win32 {

class GdiCanvas : public TCanvas {
 public:
  // Paints what lies at `logical` (the class library's pixels in the form's
  // client area) into `area` of `dc`, its physical pixels at `dpi`.
  GdiCanvas(HDC dc, const RECT& area, const TRect& logical, int dpi, Backend& backend)
      : dc_(dc), area_(area), logical_(logical), dpi_(dpi), backend_(backend) {}

  void FillRect(const TRect& r, TColor color) override;
  void Line(double x0, double y0, double x1, double y1, double width, TColor color) override;
  void Draw(TPoint at, const TPicture& picture) override;
  void TextRect(const TRect& r, const std::string& text, const TFont& font, TColor color,
                TTextPlacement placement) override;
  TTextExtent TextExtent(const std::string& text, const TFont& font) override;

 private:
  // Each edge is scaled on its own, as ScaleRect scales them; the canvas's
  // own edges are those of `area`.
  int X(int x) const;
  int Y(int y) const;
  RECT Physical(const TRect& r) const { return RECT{X(r.Left), Y(r.Top), X(r.Right), Y(r.Bottom)}; }

  HDC dc_;
  const RECT area_;
  const TRect logical_;
  const int dpi_;
  Backend& backend_;
};

}  // namespace toolkit::win32
