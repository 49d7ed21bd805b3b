// A panel: its colour, bevels and a caption centred on one line.
#include "ExtCtrls.h"
#include "FontMapping.h"
#include "Peer.h"

namespace toolkit::qt {

namespace {

Edge EdgeOf(TBevelCut cut) {
  switch (cut) {
    case TBevelCut::bvRaised: return Edge::kRaised;
    case TBevelCut::bvLowered: return Edge::kSunken;
    case TBevelCut::bvNone: break;
  }
  return Edge::kNone;
}

class PanelPeer : public PaintedPeer {
 public:
  PanelPeer(TPanel* panel, QWidget* parent, Backend& backend) : PaintedPeer(panel, parent, backend), panel_(*panel) {}

  QAccessible::Role AccessibleRole() const override { return QAccessible::Pane; }

 protected:
  void MirrorLook() override {
    Look look;
    look.fill = MapColor(panel_.Color(), backend_);
    look.outer_edge = EdgeOf(panel_.BevelOuter());
    look.inner_edge = EdgeOf(panel_.BevelInner());
    SetCaption(look, panel_.Font().Color(), Qt::AlignCenter | Qt::TextSingleLine);
    SetLook(look);
  }

 private:
  TPanel& panel_;
};

const PeerRegistration<TPanel, PanelPeer> kPanelPeer;

}  // namespace

}  // namespace toolkit::qt
