// A label: painted from its look; the pointer over it belongs to what lies
// under it.
#include "Peer.h"
#include "StdCtrls.h"

namespace toolkit::web {

namespace {

class LabelPeer : public PaintedPeer {
 public:
  LabelPeer(TLabel* label, toolkit::Peer* parent, WebBackend& backend)
      : PaintedPeer(label, WindowUnder(parent), backend) {
    MakeAccessible(page::AccessibleKind::kLabel, parent);
  }
};

const PeerRegistration<TLabel, LabelPeer> kLabelPeer;

}  // namespace

}  // namespace toolkit::web
