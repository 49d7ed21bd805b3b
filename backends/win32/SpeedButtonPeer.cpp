// A speed button: a push button to a screen reader, with the pointer and the
// left mouse button reported to it.
#include "Buttons.h"
#include "Peer.h"
#include "Win32Backend.h"

namespace toolkit::win32 {

namespace {

class SpeedButtonPeer : public PaintedPeer {
 public:
  SpeedButtonPeer(TSpeedButton* button, toolkit::Peer*, Win32Backend& backend) : PaintedPeer(button, backend) {}

  AccessibleKind Kind() const override { return AccessibleKind::kPushButton; }
  bool Pressable() const override { return true; }

  void Press() override {
    // Posted, so that a press which opens a modal window does not keep the
    // screen reader waiting for its answer until that window closes.
    TControl* control = Control();
    if (!control) return;
    Win32Backend& backend = win32_;
    backend.Post([&backend, control] {
      // The button may have gone meanwhile with its window.
      BackendClient* client = backend.Client();
      if (!client || !backend.PeerFor(control)) return;
      client->Dispatch([control] { control->MouseDown(); });
      client->Dispatch([control] { control->MouseUp(true); });
    });
  }

  void MouseEnter() override {
    Report([](TControl& c) { c.MouseEnter(); });
  }
  void MouseLeave() override {
    Report([](TControl& c) { c.MouseLeave(); });
  }
  void MouseDown() override {
    Report([](TControl& c) { c.MouseDown(); });
  }
  void MouseUp(bool inside) override {
    Report([inside](TControl& c) { c.MouseUp(inside); });
  }
};

const PeerRegistration<TSpeedButton, SpeedButtonPeer> kSpeedButtonPeer;

}  // namespace

}  // namespace toolkit::win32
