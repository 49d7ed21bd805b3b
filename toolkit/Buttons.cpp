// Speed buttons.
#include "Buttons.h"

#include "Published.h"

namespace {
// Classes a layout may name are registered when the program starts.
[[maybe_unused]] const toolkit::ClassRecord& kSpeedButtonRecord = TSpeedButton::ClassInfo();
}  // namespace

// ------------------------------------------------------------- TSpeedButton

const toolkit::ClassRecord& TSpeedButton::ClassInfo() {
  using P = toolkit::Property<TSpeedButton>;
  static const toolkit::ClassRecord record("TSpeedButton", &TGraphicControl::ClassInfo(),
                                           toolkit::Create<TSpeedButton>, {P::Bool("Flat", &TSpeedButton::SetFlat)});
  return record;
}

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {}

void TSpeedButton::SetFlat(bool v) {
  if (v == flat_) return;
  flat_ = v;
  Changed();
}

void TSpeedButton::MouseEnter() {
  if (mouse_in_) return;
  mouse_in_ = true;
  Changed();
}

void TSpeedButton::MouseLeave() {
  if (!mouse_in_) return;
  mouse_in_ = false;
  Changed();
}

void TSpeedButton::MouseDown() {
  if (!Enabled() || pressed_) return;
  pressed_ = true;
  Changed();
}

void TSpeedButton::MouseUp(bool inside) {
  if (!pressed_) return;
  pressed_ = false;
  Changed();
  if (inside && Enabled()) Click();
}
