/*
 * Draws a window's title bar and close box on a canvas, in a bordered desktop form or as a flat
 * phone bar, and supplies the fonts that go with them. Paint picks the form from form_factor, and
 * both forms place their cross by the rectangle CloseBox returns, so what is drawn and what a
 * caller asks for agree. Nothing is kept between calls: activity, the pressed state and the
 * extents are read from the frame each time.
 */
#include "WindowFrame.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr int kCloseBoxSide = 16;

// The phone's close control stands in the bar's right end, centred in it.
TRect PhoneCloseBox(TSize size) {
  // One inset serves as both the top and the right margin, so the box is as far from the window's
  // side as from the bar's edges.
  const int inset = (kPhoneTitleBar - kFingerTarget) / 2;
  return Bounds(size.cx - kFingerTarget - inset, inset, kFingerTarget, kFingerTarget);
}

void PaintPhoneBar(const TWindowFrame& frame, TCanvas& canvas, TSize size) {
  canvas.FillRect({0, 0, size.cx, std::min(size.cy, kPhoneTitleBar)},
                  frame.active ? kActiveTitle : kInactiveTitle);
  const TRect box = PhoneCloseBox(size);
  constexpr int kTitleInset = 16;
  // In a narrow window the right edge is held at the inset, giving a zero width instead of a
  // negative one.
  canvas.TextRect({kTitleInset, 0, std::max(kTitleInset, box.Left - 4), kPhoneTitleBar}, frame.title,
                  TitleFont(FormFactor::kPhone), clWhite, {TAlignment::taLeftJustify, true, 1});
  // A flat control: pressed, a lighter square under the cross.
  if (frame.close_pressed) canvas.FillRect(box, RGBColor(80, 140, 200));
  const double cx = (box.Left + box.Right) / 2.0;
  const double cy = (box.Top + box.Bottom) / 2.0;
  canvas.Line(cx - 8, cy - 8, cx + 8, cy + 8, 2.5, clWhite);
  canvas.Line(cx + 8, cy - 8, cx - 8, cy + 8, 2.5, clWhite);
}

}  // namespace

TFont FrameFont() {
  TFont font;
  font.SetName("MS Sans Serif");
  font.SetHeight(-12);
  return font;
}

TFont TitleFont(FormFactor form_factor) {
  TFont font = FrameFont();
  font.SetStyle(fsBold);
  // Only the height changes here; the face and the bold style carry over.
  if (form_factor == FormFactor::kPhone) font.SetHeight(-18);
  return font;
}

TFont MessageBoxFont(FormFactor form_factor) {
  TFont font = FrameFont();
  if (form_factor == FormFactor::kPhone) font.SetHeight(-kPhoneTextHeight);
  return font;
}

TRect TWindowFrame::CloseBox(TSize size) const {
  if (form_factor == FormFactor::kPhone) return PhoneCloseBox(size);
  // With extents.top 22, extents.right 3 and a width of 200, the box spans 179 to 195 across and 3
  // to 17 down. A bar lower than the box gives top 0, never a negative one.
  const int top = std::max(0, (extents.top - kCloseBoxSide) / 2);
  return Bounds(size.cx - extents.right - 2 - kCloseBoxSide, top, kCloseBoxSide, kCloseBoxSide - 2);
}

void TWindowFrame::Paint(TCanvas& canvas, TSize size) const {
  const TRect whole{0, 0, size.cx, size.cy};
  if (whole.IsEmpty()) return;
  if (form_factor == FormFactor::kPhone) {
    PaintPhoneBar(*this, canvas, size);
    return;
  }
  canvas.FillRect(whole, clBtnFace);
  DrawEdge(canvas, whole, Edge::kRaised);
  // The title bar fills the frame's top, inside the border.
  const int bar_top = extents.left - 1;
  // The left extent doubles as the top border's thickness: with left 4 and top 24, the bar covers
  // rows 3 to 21.
  const int bar_height = extents.top - extents.left - 1;
  canvas.FillRect(Bounds(extents.left - 1, bar_top, size.cx - extents.left - extents.right + 2, bar_height),
                  active ? kActiveTitle : kInactiveTitle);
  const TRect box = CloseBox(size);
  const TFont title_font = TitleFont(FormFactor::kDesktop);
  // The title stops short of the close box.
  canvas.TextRect({extents.left + 2, bar_top, std::max(extents.left + 2, box.Left - 2), bar_top + bar_height}, title,
                  title_font, clWhite, {TAlignment::taLeftJustify, true, 1});
  // The close box: a raised button with a cross, sunken while pressed.
  canvas.FillRect(box, clBtnFace);
  DrawEdge(canvas, box, close_pressed ? Edge::kSunken : Edge::kRaised);
  // The cross moves one pixel right and down with the sunken edge; dividing by 2.0 keeps a
  // half-pixel centre.
  const double cx = (box.Left + box.Right) / 2.0 + (close_pressed ? 1 : 0);
  const double cy = (box.Top + box.Bottom) / 2.0 + (close_pressed ? 1 : 0);
  canvas.Line(cx - 4, cy - 3.5, cx + 3, cy + 3.5, 1.6, clBlack);
  canvas.Line(cx + 3, cy - 3.5, cx - 4, cy + 3.5, 1.6, clBlack);
}

}  // namespace toolkit
