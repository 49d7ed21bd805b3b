// A panel: its colour, bevels and a caption centred on one line.
#include "ExtCtrls.h"
#include "Gdi.h"
#include "Peer.h"

namespace toolkit::win32 {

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
  PanelPeer(TPanel* panel, Backend& backend) : PaintedPeer(panel, backend), panel_(*panel) {}

  AccessibleKind Kind() const override { return AccessibleKind::kPane; }

 protected:
  void MirrorLook() override {
    Look look;
    look.fill = MapColor(panel_.Color(), backend_);
    look.outer_edge = EdgeOf(panel_.BevelOuter());
    look.inner_edge = EdgeOf(panel_.BevelInner());
    SetCaption(look, panel_.Font().Color(), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SetLook(look);
  }

 private:
  TPanel& panel_;
};

const PeerRegistration<TPanel, PanelPeer> kPanelPeer;

}  // namespace

}  // namespace toolkit::win32
