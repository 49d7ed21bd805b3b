// A speed button: painted from its look, with the pointer and the primary
// button (a mouse's left button, a touch, a pen) reported to it.
#include "Buttons.h"
#include "Peer.h"

namespace toolkit::web {

namespace {

class SpeedButtonPeer : public PaintedPeer {
 public:
  SpeedButtonPeer(TSpeedButton* button, toolkit::Peer* parent, WebBackend& backend)
      : PaintedPeer(button, WindowUnder(parent), backend) {
    MakeAccessible(page::AccessibleKind::kButton, parent);
  }

  bool TakesPointer() const override { return Control() && Control()->Enabled(); }
};

const PeerRegistration<TSpeedButton, SpeedButtonPeer> kSpeedButtonPeer;

}  // namespace

}  // namespace toolkit::web
