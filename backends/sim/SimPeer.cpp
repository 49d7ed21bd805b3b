#include "SimPeer.h"

#include "Forms.h"
#include "SimBackend.h"

namespace toolkit::sim {

const SimPeer* SimBackend::PeerOf(const TControl* control) const {
  return static_cast<const SimPeer*>(PeerFor(control));
}

SimPeer::SimPeer(TControl* control, Peer* parent, SimBackend& backend) : Peer(control, backend), sim_(backend) {
  (void)parent;
  sim_.Record(PeerEvent::kCreated, control);
}

void SimPeer::MirrorPlacement() {
  bounds_ = Control()->BoundsRect();
  visible_ = Control()->Visible();
  sim_.Record(PeerEvent::kMirrored, Control());
}

bool SimPeer::MoveTo(Peer*) {
  sim_.Record(PeerEvent::kMoved, Control());
  return true;
}

void SimPeer::Restack() { sim_.Record(PeerEvent::kRestacked, Control()); }

void SimPeer::Removing() { sim_.Record(PeerEvent::kRemoved, Control()); }

SimFormPeer::SimFormPeer(TForm* form, Peer* parent, SimBackend& backend) : SimPeer(form, parent, backend) {}

void SimFormPeer::ShowWindow(bool show) {
  if (show == shown_) return;
  shown_ = show;
  sim_.Record(show ? PeerEvent::kShown : PeerEvent::kHidden, Control());
  if (show && sim_.on_shown) sim_.on_shown(static_cast<TForm*>(Control()));
}

bool SimFormPeer::Activate() {
  if (!shown_) return false;
  sim_.Record(PeerEvent::kActivated, Control());
  return true;
}

void SimFormPeer::Withdraw() {
  shown_ = false;
  sim_.released_.push_back(static_cast<TForm*>(Control()));
  sim_.Record(PeerEvent::kWithdrawn, Control());
}

namespace {

const PeerRegistration<SimBackend, TControl, SimPeer> kControlPeer;
const PeerRegistration<SimBackend, TForm, SimFormPeer> kFormPeer;

}  // namespace

}  // namespace toolkit::sim
