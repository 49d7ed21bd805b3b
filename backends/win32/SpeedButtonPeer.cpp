// A speed button: the pointer and the left mouse button reported to it.
#include "Buttons.h"
#include "Peer.h"
#include "Win32Backend.h"

namespace toolkit::win32 {

namespace {

class SpeedButtonPeer : public PaintedPeer {
 public:
  SpeedButtonPeer(TSpeedButton* button, toolkit::Peer*, Win32Backend& backend) : PaintedPeer(button, backend) {}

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
