// A speed button: its caption and edges over the artwork, and the pointer and
// the left mouse button reported to it.
#include "Buttons.h"
#include "Gdi.h"
#include "Peer.h"
#include "Win32Backend.h"

namespace toolkit::win32 {

namespace {

class SpeedButtonPeer : public PaintedPeer {
 public:
  SpeedButtonPeer(TSpeedButton* button, Backend& backend) : PaintedPeer(button, backend), button_(*button) {}

  AccessibleKind Kind() const override { return AccessibleKind::kPushButton; }
  bool Pressable() const override { return true; }

  void Press() override {
    // Posted, so that a press which opens a modal window does not keep the
    // screen reader waiting for its answer until that window closes.
    TControl* control = Control();
    if (!control) return;
    auto& backend = static_cast<Win32Backend&>(backend_);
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

 protected:
  void MirrorLook() override {
    Look look;
    look.filled = false;  // the artwork under a flat button shows through
    if (button_.Pressed())
      look.outer_edge = Edge::kSunken;
    else if (button_.MouseInControl() || !button_.Flat())
      look.outer_edge = Edge::kRaised;
    SetCaption(look, button_.Enabled() ? button_.Font().Color() : clGray, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetLook(look);
  }

 private:
  TSpeedButton& button_;
};

const PeerRegistration<TSpeedButton, SpeedButtonPeer> kSpeedButtonPeer;

}  // namespace

}  // namespace toolkit::win32
