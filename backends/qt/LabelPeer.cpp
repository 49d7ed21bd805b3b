// A label: one line of text on its colour, or on what lies under it.
#include "FontMapping.h"
#include "Peer.h"
#include "StdCtrls.h"

namespace toolkit::qt {

namespace {

int HorizontalFlag(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::taRightJustify: return Qt::AlignRight;
    case TAlignment::taCenter: return Qt::AlignHCenter;
    case TAlignment::taLeftJustify: break;
  }
  return Qt::AlignLeft;
}

class LabelPeer : public PaintedPeer {
 public:
  LabelPeer(TLabel* label, QWidget* parent, Backend& backend) : PaintedPeer(label, parent, backend), label_(*label) {
    // The pointer over a label belongs to what lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

  QAccessible::Role AccessibleRole() const override { return QAccessible::StaticText; }

 protected:
  void MirrorLook() override {
    Look look;
    look.filled = !label_.Transparent();
    look.fill = MapColor(label_.Color(), backend_);
    SetCaption(look, label_.Font().Color(), HorizontalFlag(label_.Alignment()) | Qt::AlignTop | Qt::TextSingleLine);
    SetLook(look);
  }

 private:
  TLabel& label_;
};

const PeerRegistration<TLabel, LabelPeer> kLabelPeer;

}  // namespace

}  // namespace toolkit::qt
