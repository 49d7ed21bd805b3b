#include "WindowFrame.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr int kCloseBoxSide = 16;

}  // namespace

TFont FrameFont() {
  TFont font;
  font.SetName("MS Sans Serif");
  font.SetHeight(-12);
  return font;
}

TRect TWindowFrame::CloseBox(TSize size) const {
  const int top = std::max(0, (extents.top - kCloseBoxSide) / 2);
  return Bounds(size.cx - extents.right - 2 - kCloseBoxSide, top, kCloseBoxSide, kCloseBoxSide - 2);
}

void TWindowFrame::Paint(TCanvas& canvas, TSize size) const {
  const TRect whole{0, 0, size.cx, size.cy};
  if (whole.IsEmpty()) return;
  canvas.FillRect(whole, clBtnFace);
  DrawEdge(canvas, whole, Edge::kRaised);
  // The title bar fills the frame's top, inside the border.
  const int bar_top = extents.left - 1;
  const int bar_height = extents.top - extents.left - 1;
  canvas.FillRect(Bounds(extents.left - 1, bar_top, size.cx - extents.left - extents.right + 2, bar_height),
                  active ? kActiveTitle : kInactiveTitle);
  const TRect box = CloseBox(size);
  TFont title_font = FrameFont();
  title_font.SetStyle(fsBold);
  // The title stops short of the close box.
  canvas.TextRect({extents.left + 2, bar_top, std::max(extents.left + 2, box.Left - 2), bar_top + bar_height}, title,
                  title_font, clWhite, {TAlignment::taLeftJustify, true, 1});
  // The close box: a raised button with a cross, sunken while pressed.
  canvas.FillRect(box, clBtnFace);
  DrawEdge(canvas, box, close_pressed ? Edge::kSunken : Edge::kRaised);
  const double cx = (box.Left + box.Right) / 2.0 + (close_pressed ? 1 : 0);
  const double cy = (box.Top + box.Bottom) / 2.0 + (close_pressed ? 1 : 0);
  canvas.Line(cx - 4, cy - 3.5, cx + 3, cy + 3.5, 1.6, clBlack);
  canvas.Line(cx + 3, cy - 3.5, cx - 4, cy + 3.5, 1.6, clBlack);
}

}  // namespace toolkit
