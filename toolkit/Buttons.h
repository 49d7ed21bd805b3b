// Speed buttons: caption-only buttons used with the mouse; only a desktop
// whose buttons take the keys (KeyboardRouter.h) moves the focus to them.
#pragma once

#include "Controls.h"

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* owner);
  static const toolkit::ClassRecord& ClassInfo();
  const toolkit::ClassRecord& Record() const override { return ClassInfo(); }

  bool Flat() const { return flat_; }
  void SetFlat(bool v);

  toolkit::PaintedLook Look() const override;

  // A flat button draws a raised edge while the pointer is over it and a
  // sunken one while it is pressed.
  bool MouseInControl() const { return mouse_in_; }
  bool Pressed() const { return pressed_; }

  // The click fires when the mouse button is released over the button.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::arPushButton; }
  bool HasDefaultAction() const override { return true; }
  void DoDefaultAction() override;

  void MouseEnter() override;
  void EnabledChanged() override;
  void MouseLeave() override;
  void MouseDown() override;
  void MouseUp(bool inside) override;

 private:
  bool flat_ = false;
  bool mouse_in_ = false;
  bool pressed_ = false;
};
