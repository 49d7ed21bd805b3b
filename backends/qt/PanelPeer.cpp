// A panel, as a screen reader sees it.
#include "ExtCtrls.h"
#include "Peer.h"

namespace toolkit::qt {

namespace {

class PanelPeer : public PaintedPeer {
 public:
  PanelPeer(TPanel* panel, toolkit::Peer* parent, QtBackend& backend) : PaintedPeer(panel, parent, backend) {}

  QAccessible::Role AccessibleRole() const override { return QAccessible::Pane; }
};

const PeerRegistration<TPanel, PanelPeer> kPanelPeer;

}  // namespace

}  // namespace toolkit::qt
