// A label: one line of text on its colour, or on what lies under it.
#include "Accessible.h"
#include "Gdi.h"
#include "Peer.h"
#include "StdCtrls.h"

namespace toolkit::win32 {

namespace {

UINT HorizontalFormat(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify: return DT_RIGHT;
    case TAlignment::taCenter: return DT_CENTER;
    case TAlignment::taLeftJustify: break;
  }
  return DT_LEFT;
}

class LabelPeer : public PaintedPeer {
 public:
  LabelPeer(TLabel* label, Backend& backend) : PaintedPeer(label, backend), label_(*label) {}

  AccessibleKind Kind() const override { return AccessibleKind::kStaticText; }
  // The pointer over a label belongs to what lies under it.
  bool MouseTransparent() const override { return true; }

 protected:
  void MirrorLook() override {
    const std::wstring before = AccessibleName();
    Look look;
    look.filled = !label_.Transparent();
    look.fill = MapColor(label_.Color(), backend_);
    SetCaption(look, label_.Font().Color(), HorizontalFormat(label_.Alignment()) | DT_TOP | DT_SINGLELINE);
    SetLook(look);
    // A screen reader follows a caption that changes, such as a counter.
    if (AccessibleName() != before) NotifyNameChanged(*this);
  }

 private:
  TLabel& label_;
};

const PeerRegistration<TLabel, LabelPeer> kLabelPeer;

}  // namespace

}  // namespace toolkit::win32
