// A panel: painted from its look.
#include "ExtCtrls.h"
#include "Peer.h"

namespace toolkit::web {

namespace {

class PanelPeer : public PaintedPeer {
 public:
  PanelPeer(TPanel* control, toolkit::Peer* parent, WebBackend& backend)
      : PaintedPeer(control, WindowUnder(parent), backend) {
    MakeAccessible(page::AccessibleKind::kPanel, parent);
  }
};

const PeerRegistration<TPanel, PanelPeer> kPanelPeer;

}  // namespace

}  // namespace toolkit::web
