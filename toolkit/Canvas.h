// The surface the class library paints on. What a painted control and a
// window's furniture look like is drawn here, once, through these few
// primitives; each backend puts them on its platform's surface (a painter,
// a device context, the page's 2D context), and the simulated desktop
// records them so that tests can hold every drawing.
#pragma once

#include <string>

#include "Graphics.h"
#include "Types.h"

namespace toolkit {

enum class Edge { kNone, kRaised, kSunken };

// The edge lines' colours: light above and to the left of a raised edge,
// dark below and to the right, and the other way round for a sunken one.
inline constexpr TColor kEdgeLight = RGBColor(255, 255, 255);
inline constexpr TColor kEdgeDark = RGBColor(128, 128, 128);

// A line of text as measured in its face: its width, and its height split at
// the baseline (ascent above it).
struct TTextExtent {
  int width = 0;
  int height = 0;
  int ascent = 0;
};

// Where a line of text lies in its rectangle: across, and at the top or
// centred down; text justified to a side starts `indent` pixels in from it,
// clipped still to the whole rectangle.
struct TTextPlacement {
  TAlignment across = TAlignment::taLeftJustify;
  bool centred_down = false;
  int indent = 0;
  bool operator==(const TTextPlacement&) const = default;
};

// Coordinates are the class library's logical pixels, (0, 0) the top-left
// corner of what is painted (a control, a window); a backend maps them to
// its device's pixels. System colours are resolved by the backend.
class TCanvas {
 public:
  virtual ~TCanvas() = default;

  // Fills `r`; an empty rectangle fills nothing.
  virtual void FillRect(const TRect& r, TColor color) = 0;
  // A straight line `width` pixels wide between two points.
  virtual void Line(double x0, double y0, double x1, double y1, double width, TColor color) = 0;
  // `picture` at its logical size with its top-left corner at `at`: on a
  // surface denser than the design, its double-density drawing where it has
  // one. A picture with no pixels (none, or one that failed to decode) draws
  // nothing.
  virtual void Draw(TPoint at, const TPicture& picture) = 0;
  // One line of `text` in `font` and `color` (the font's own colour aside),
  // placed in `r` and clipped to it. A face the system lacks is drawn in its
  // substitute or the system's fallback.
  virtual void TextRect(const TRect& r, const std::string& text, const TFont& font, TColor color,
                        TTextPlacement placement) = 0;
  virtual TTextExtent TextExtent(const std::string& text, const TFont& font) = 0;
};

// The top-left corner of a line of text of `extent` placed in `r`, for a
// surface that draws text at a point: centred across and down by half the
// room left, in whole pixels.
TPoint PlaceText(const TRect& r, const TTextExtent& extent, TTextPlacement placement);

// One-pixel edge lines along the inside of `r`, as every painted control and
// frame has them; nothing in a rectangle too small to hold both sides.
void DrawEdge(TCanvas& canvas, const TRect& r, Edge edge);

// `r` moved in by `by` on every side.
inline TRect Inset(const TRect& r, int by) { return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by}; }

}  // namespace toolkit
