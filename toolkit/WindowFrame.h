// A window's frame as the class library draws it, where no window system
// draws one (the page, the simulated desktop): a raised border, a title bar
// coloured by whether the window is active, its title, and a close box.
#pragma once

#include <string>

#include "Canvas.h"
#include "Forms.h"

namespace toolkit {

struct TWindowFrame {
  FrameExtents extents;
  std::string title;
  bool active = false;
  bool close_pressed = false;

  // The close box, in the coordinates of a window of `size`.
  TRect CloseBox(TSize size) const;
  // Paints the frame of a window of `size`; the client area is left alone.
  void Paint(TCanvas& canvas, TSize size) const;
};

inline constexpr TColor kActiveTitle = RGBColor(0, 84, 166);
inline constexpr TColor kInactiveTitle = RGBColor(128, 128, 128);

// The face titles and message boxes are written in.
TFont FrameFont();

}  // namespace toolkit
