// A window's frame as the class library draws it, where no window system
// draws one (the page, the simulated desktop): a raised border, a title bar
// coloured by whether the window is active, its title, and a close box.
// On a phone it is a bar across the top of the screen, kPhoneTitleBar tall,
// with the title and a close control a finger's target square.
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
  FormFactor form_factor = FormFactor::kDesktop;

  // The close box, in the coordinates of a window of `size`.
  TRect CloseBox(TSize size) const;
  // Paints the frame of a window of `size`; the client area is left alone.
  void Paint(TCanvas& canvas, TSize size) const;
};

inline constexpr TColor kActiveTitle = RGBColor(0, 84, 166);
inline constexpr TColor kInactiveTitle = RGBColor(128, 128, 128);

// The face titles and message boxes are written in.
TFont FrameFont();
// The font of a window's title and of a message box's text and buttons in a
// form factor: FrameFont on a desktop, and on a phone at least the height a
// text to read has there.
TFont TitleFont(FormFactor form_factor);
TFont MessageBoxFont(FormFactor form_factor);

}  // namespace toolkit
