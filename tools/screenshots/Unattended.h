// What the screenshot tools run the program on: the Qt backend with nobody
// at the keyboard (every message box answered with its default button), on
// the machine's display or on one of a given size and pointer.
#pragma once

#include <QTimer>
#include <functional>
#include <optional>
#include <utility>

#include "Forms.h"
#include "QtBackend.h"

class UnattendedDesktop : public toolkit::qt::QtBackend {
 public:
  using QtBackend::QtBackend;
  // A display of `screen` logical pixels with a finger for its pointer: a
  // phone, where the screen is one.
  void ActAsTouchScreen(TSize screen) { touch_screen_ = screen; }

  TSize PrimaryScreenSize() override { return touch_screen_ ? *touch_screen_ : QtBackend::PrimaryScreenSize(); }
  TRect DesktopRect() override {
    return touch_screen_ ? TRect{0, 0, touch_screen_->cx, touch_screen_->cy} : QtBackend::DesktopRect();
  }
  bool CoarsePointer() override { return touch_screen_.has_value(); }
  TModalResult MessageBox(const toolkit::MessageBoxRequest& request) override {
    return request.buttons.empty() ? mrCancel : request.buttons[request.default_button].result;
  }

 private:
  std::optional<TSize> touch_screen_;
};

// Runs `step` as a handler `ms` from now.
inline void Later(int ms, std::function<void()> step) {
  QTimer::singleShot(ms, [step = std::move(step)] { Application->Dispatch(step); });
}
