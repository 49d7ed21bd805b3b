/*
 * Works out where a measured line of text goes in a rectangle, and draws raised or sunken edges as
 * four one-pixel fills.
 */
#include "Canvas.h"

namespace toolkit {

TPoint PlaceText(const TRect& r, const TTextExtent& extent, TTextPlacement placement) {
  int x = r.Left + placement.indent;
  switch (placement.across) {
    case TAlignment::taRightJustify: x = r.Right - placement.indent - extent.width; break;
    // Halved in whole pixels: a text 31 wide in a rectangle 100 wide starts 34 in from the left.
    case TAlignment::taCenter: x = r.Left + (r.Width() - extent.width) / 2; break;
    case TAlignment::taLeftJustify: break;
  }
  const int y = placement.centred_down ? r.Top + (r.Height() - extent.height) / 2 : r.Top;
  return {x, y};
}

void DrawEdge(TCanvas& canvas, const TRect& r, Edge edge) {
  if (edge == Edge::kNone || r.Width() < 2 || r.Height() < 2) return;
  const TColor top_left = edge == Edge::kRaised ? kEdgeLight : kEdgeDark;
  const TColor bottom_right = edge == Edge::kRaised ? kEdgeDark : kEdgeLight;
  canvas.FillRect({r.Left, r.Top, r.Right, r.Top + 1}, top_left);
  canvas.FillRect({r.Left, r.Top, r.Left + 1, r.Bottom}, top_left);
  // Filled last, so the bottom and right lines take the bottom-left and top-right corners they
  // share with the first two.
  canvas.FillRect({r.Left, r.Bottom - 1, r.Right, r.Bottom}, bottom_right);
  canvas.FillRect({r.Right - 1, r.Top, r.Right, r.Bottom}, bottom_right);
}

}  // namespace toolkit
