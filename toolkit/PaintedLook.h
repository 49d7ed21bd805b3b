// What a control that is painted rather than a window of the system draws:
// decided once, here, from the control's state, and drawn by every backend's
// peer the same way. A peer keeps the look it last drew, so a paint never
// shows a handler's half-done changes and never reaches into a control that
// is gone.
#pragma once

#include <memory>
#include <string>

#include "Graphics.h"
#include "Types.h"

namespace toolkit {

enum class Edge { kNone, kRaised, kSunken };

// The edge lines' colours: light above and to the left of a raised edge,
// dark below and to the right, and the other way round for a sunken one.
inline constexpr TColor kEdgeLight = RGBColor(255, 255, 255);
inline constexpr TColor kEdgeDark = RGBColor(128, 128, 128);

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

  // The drawing of the picture for a display of `pixels_per_logical_pixel`:
  // on any display denser than the design, the double-density drawing where
  // there is one, decoded the first time it is asked for; otherwise the
  // picture itself. Null for no picture.
  std::shared_ptr<const TRasterImage> PictureFor(double pixels_per_logical_pixel) const;

  bool operator==(const PaintedLook& other) const;
};

}  // namespace toolkit
