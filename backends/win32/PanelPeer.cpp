// A panel, as a screen reader sees it.
#include "ExtCtrls.h"
#include "Peer.h"

namespace toolkit::win32 {

namespace {

class PanelPeer : public PaintedPeer {
 public:
  PanelPeer(TPanel* panel, toolkit::Peer*, Win32Backend& backend) : PaintedPeer(panel, backend) {}

  AccessibleKind Kind() const override { return AccessibleKind::kPane; }
};

const PeerRegistration<TPanel, PanelPeer> kPanelPeer;

}  // namespace

}  // namespace toolkit::win32
