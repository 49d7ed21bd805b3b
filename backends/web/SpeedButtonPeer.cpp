// A speed button: it takes a press while enabled, a screen reader's too; the
// pointer reaches it through its window's router (PointerRouter.h).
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
