// The form factor: what kind of display the program is shown on, decided
// from what the backend reports of it (Backend::PrimaryScreenSize,
// Backend::CoarsePointer). A form reads its phone view on a phone
// (TForm::ReadPhoneViews), and the class library's window metrics follow.
#pragma once

#include <string>

#include "Types.h"

namespace toolkit {

enum class FormFactor { kDesktop, kPhone };

// A display whose short side is under 600 logical pixels is a phone's: the
// line Android draws between phone and tablet layouts (the smallest width of
// 600 dp, `sw600dp`). A tablet and a desktop are above it; every phone held
// either way is below it.
inline constexpr int kPhoneShortSideLimit = 600;

// What a finger presses on a phone is at least this square (Material's
// 48 dp), and a text to be read at least this tall (its 16 sp body text).
inline constexpr int kFingerTarget = 48;
inline constexpr int kPhoneTextHeight = 16;
// The narrowest viewport the phone views are made to hold at: WCAG's reflow
// width of 320 CSS pixels. A narrower one is still covered, by the same
// anchors, as well as it can be.
inline constexpr int kNarrowestPhoneWidth = 320;

// A phone: a display of a phone's size (kPhoneShortSideLimit), whatever its
// pointer. The size alone decides because the desktop layouts need about
// 810 × 640 logical pixels: on a smaller display with a mouse (a browser
// zoomed to 200 %, a window beside another, a laptop at 200 %) they would
// be shown scaled down or cut off, and the phone views, made to reflow
// from 320 pixels wide, serve that user better. The pointer is recorded
// (DisplayKind::coarse_pointer), not decisive.
FormFactor FormFactorOf(TSize display);

// What the class library decided of the display, and what it was told.
struct DisplayKind {
  TSize size;
  bool coarse_pointer = false;
  FormFactor form_factor = FormFactor::kDesktop;
  bool Phone() const { return form_factor == FormFactor::kPhone; }
};

DisplayKind DecideDisplayKind(TSize display, bool coarse_pointer);

// The name of a layout's phone view: "Unit2.dfm" → "Unit2.phone.dfm".
std::string PhoneViewName(const std::string& layout_name);

}  // namespace toolkit
