// A label: static text to a screen reader, and the pointer over it belongs to
// what lies under it.
#include "Peer.h"
#include "StdCtrls.h"

namespace toolkit::qt {

namespace {

class LabelPeer : public PaintedPeer {
 public:
  LabelPeer(TLabel* label, toolkit::Peer* parent, QtBackend& backend) : PaintedPeer(label, parent, backend) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  QAccessible::Role AccessibleRole() const override { return QAccessible::StaticText; }
};

const PeerRegistration<TLabel, LabelPeer> kLabelPeer;

}  // namespace

}  // namespace toolkit::qt
