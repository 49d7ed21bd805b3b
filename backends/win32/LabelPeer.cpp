// A label: static text to a screen reader, which hears of each new caption,
// and the pointer over it belongs to what lies under it.
#include "Accessible.h"
#include "Peer.h"
#include "StdCtrls.h"

namespace toolkit::win32 {

namespace {

class LabelPeer : public PaintedPeer {
 public:
  LabelPeer(TLabel* label, toolkit::Peer*, Win32Backend& backend) : PaintedPeer(label, backend) {}

  AccessibleKind Kind() const override { return AccessibleKind::kStaticText; }
  bool MouseTransparent() const override { return true; }

 protected:
  void MirrorLook() override {
    const std::wstring before = AccessibleName();
    PaintedPeer::MirrorLook();
    // A screen reader follows a caption that changes, such as a counter.
    if (AccessibleName() != before) NotifyNameChanged(*this);
  }
};

const PeerRegistration<TLabel, LabelPeer> kLabelPeer;

}  // namespace

}  // namespace toolkit::win32
