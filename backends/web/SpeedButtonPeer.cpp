// A speed button: the pointer and the primary button (a mouse's left
// button, a touch, a pen) reported to it.
#include "Buttons.h"
#include "Peer.h"

namespace toolkit::web {

namespace {

class SpeedButtonPeer : public PaintedPeer {
 public:
  SpeedButtonPeer(TSpeedButton* button, toolkit::Peer* parent, WebBackend& backend)
      : PaintedPeer(button, parent, backend) {}

  bool TakesPointer() const override { return Control() && Control()->Enabled(); }
};

const PeerRegistration<TSpeedButton, SpeedButtonPeer> kSpeedButtonPeer;

}  // namespace

}  // namespace toolkit::web
