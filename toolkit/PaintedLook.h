// What a control that is painted rather than a window of the system draws:
// decided once, here, from the control's state, and painted here through the
// backend's canvas. A peer keeps the look it last drew, so a paint never
// shows a handler's half-done changes and never reaches into a control that
// is gone.
#pragma once

#include <memory>
#include <string>

#include "Canvas.h"
#include "Graphics.h"
#include "Types.h"

namespace toolkit {

// The keyboard focus's ring: two pixels along the inside of the control, in
// an amber that stands out at more than 3:1 against the launcher's grey and
// the exercise screen's near black alike (WCAG 2.4.7, 1.4.11).
inline constexpr TColor kFocusRingColor = RGBColor(255, 200, 61);
inline constexpr int kFocusRingWidth = 2;
void DrawFocusRing(TCanvas& canvas, const TRect& r);

struct PaintedLook {
  // Whether the whole rectangle is filled, hiding what lies beneath it.
  bool filled = true;
  TColor fill = clBtnFace;
  // One line each, the outer along the rectangle's edge, the inner inside it.
  Edge outer_edge = Edge::kNone;
  Edge inner_edge = Edge::kNone;
  // One line of text in `font` (its own colour aside) and `text_color`,
  // placed across by `caption_alignment`, at the top or centred down.
  std::string caption;
  TFont font;
  TColor text_color = clWindowText;
  TAlignment caption_alignment = TAlignment::taLeftJustify;
  bool caption_centred_down = false;
  // Drawn unscaled from the top-left corner.
  TPicture picture;
  // The keyboard focus's ring, over everything else.
  bool focus_ring = false;

  // The drawing of the picture for a display of `pixels_per_logical_pixel`:
  // on any display denser than the design, the double-density drawing where
  // there is one, decoded the first time it is asked for; otherwise the
  // picture itself. Null for no picture.
  std::shared_ptr<const TRasterImage> PictureFor(double pixels_per_logical_pixel) const;

  // Paints the look on a control of `size`: the fill, the picture, the outer
  // and inner edges, the caption and the focus ring, in that order. A control with no room
  // (a zero or negative size) paints nothing.
  void Paint(TCanvas& canvas, TSize size) const;

  bool operator==(const PaintedLook& other) const;
};

}  // namespace toolkit
