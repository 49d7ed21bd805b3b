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

// Its caption and edges over what lies beneath: a flat button shows the
// artwork under it through.
toolkit::PaintedLook TSpeedButton::Look() const {
  toolkit::PaintedLook look;
  look.filled = false;
  if (pressed_)
    look.outer_edge = toolkit::Edge::kSunken;
  else if (mouse_in_ || !flat_)
    look.outer_edge = toolkit::Edge::kRaised;
  look.caption = Caption();
  look.font = Font();
  look.text_color = Enabled() ? Font().Color() : clGray;
  look.caption_alignment = TAlignment::taCenter;
  look.caption_centred_down = true;
  look.focus_ring = FocusRingShown();
  return look;
}

void TSpeedButton::SetFlat(bool v) {
  if (v == flat_) return;
  flat_ = v;
  Changed(toolkit::Facet::kLook);
}

// A disabled button draws its caption grey.
void TSpeedButton::EnabledChanged() { Changed(toolkit::Facet::kLook); }

void TSpeedButton::DoDefaultAction() {
  if (!Enabled() || !Showing()) return;
  MouseDown();
  MouseUp(true);
}

void TSpeedButton::MouseEnter() {
  if (mouse_in_) return;
  mouse_in_ = true;
  Changed(toolkit::Facet::kLook);
}

void TSpeedButton::MouseLeave() {
  if (!mouse_in_) return;
  mouse_in_ = false;
  Changed(toolkit::Facet::kLook);
}

void TSpeedButton::MouseDown() {
  if (!Enabled() || pressed_) return;
  pressed_ = true;
  Changed(toolkit::Facet::kLook);
}

void TSpeedButton::MouseUp(bool inside) {
  if (!pressed_) return;
  pressed_ = false;
  Changed(toolkit::Facet::kLook);
  if (inside && Enabled()) Click();
}
