/*
 * Keeps, for each control, the state the sync last mirrored, and logs what the sync does while
 * recording is on. A form's peer also owns the pointer and keyboard routers of its window, and the
 * SimBackend methods here find that peer and hand the input to them. Windows the program places
 * are queued in window_moves_ and reported on the next ProcessMessages call, while a user's drag
 * is reported at once.
 */
#include "SimPeer.h"

#include <algorithm>
#include <utility>

#include "Forms.h"
#include "SimBackend.h"

namespace toolkit::sim {

// The static_cast relies on the registrations at the end, which give this backend's controls a
// SimPeer or a class derived from it.
const SimPeer* SimBackend::PeerOf(const TControl* control) const {
  return static_cast<const SimPeer*>(PeerFor(control));
}

PointerRouter* SimBackend::PointerOf(TForm* form) {
  auto* peer = dynamic_cast<SimFormPeer*>(PeerFor(form));
  if (!peer || !peer->Shown()) return nullptr;
  return &peer->Pointer();
}

bool SimBackend::PointerMove(TForm* form, TPoint point) {
  PointerRouter* pointer = Reachable(form) ? PointerOf(form) : nullptr;
  if (pointer) pointer->Move(point);
  return pointer;
}

// Not checked with Reachable, so a shown window that a modal one has disabled still hears that the
// pointer is gone.
bool SimBackend::PointerLeave(TForm* form) {
  PointerRouter* pointer = PointerOf(form);
  if (pointer) pointer->Leave();
  return pointer;
}

bool SimBackend::PointerDown(TForm* form, TPoint point) {
  PointerRouter* pointer = Reachable(form) ? PointerOf(form) : nullptr;
  if (pointer) PointerUsedOn(form);
  if (pointer) pointer->Press(point);
  return pointer;
}

bool SimBackend::PointerUp(TForm* form, TPoint point) {
  PointerRouter* pointer = PointerOf(form);
  // Without a press held nothing is released, yet the result is still true for a shown window.
  if (pointer && pointer->Pressing()) pointer->Release(point);
  return pointer;
}

void SimBackend::PointerUsedOn(TForm* form) {
  if (auto* peer = dynamic_cast<SimFormPeer*>(PeerFor(form)); peer && keys_reach_buttons_) peer->Keys().PointerUsed();
}

const TControl* SimBackend::KeyboardFocus() const {
  auto* peer = dynamic_cast<SimFormPeer*>(PeerFor(Client()->ActiveForm()));
  const Peer* focused = peer ? peer->Keys().Focused() : nullptr;
  return focused ? focused->Control() : nullptr;
}

bool SimBackend::PressKeyOnButtons(TForm* form, TKey key, TShiftState shift) {
  auto* peer = dynamic_cast<SimFormPeer*>(PeerFor(form));
  if (!peer || !peer->Shown()) return false;
  peer->Keys().Key(key, shift);
  return true;
}

bool SimBackend::MoveWindowByUser(TForm* form, TPoint left_top) {
  auto* peer = dynamic_cast<SimFormPeer*>(PeerFor(form));
  if (box_open_ || !peer || !peer->Shown()) return false;
  peer->MoveByUser(left_top);
  return true;
}

void SimBackend::TellWindowMoves() {
  // The list is emptied before the client is told, so a handler that places a window again queues
  // it for the next call instead of changing the list under this loop. The position is read now: a
  // window placed at (10, 10) and then at (30, 40) is reported once, at (30, 40).
  for (TControl* window_control : std::exchange(window_moves_, {}))
    if (const SimPeer* window = PeerOf(window_control))
      Client()->WindowMoved(window_control->AsForm(), {window->Bounds().Left, window->Bounds().Top});
}

SimPeer::SimPeer(TControl* control, Peer* parent, SimBackend& backend) : Peer(control, backend), sim_(backend) {
  (void)parent;
  sim_.Record(PeerEvent::kCreated, control);
}

void SimPeer::Mirror(Facets facets) {
  sim_.Record(PeerEvent::kMirrored, Control(), facets);
  Peer::Mirror(facets);
}

bool SimPeer::MoveTo(Peer*) {
  sim_.Record(PeerEvent::kMoved, Control());
  return true;
}

void SimPeer::Restack() { sim_.Record(PeerEvent::kRestacked, Control()); }

void SimPeer::Removing() {
  Peer* form = this;
  while (form->Parent()) form = form->Parent();
  // The routers may still point at this peer, so they must drop it before it goes. A form's own
  // peer is left out, as SimFormPeer::Removing has already reset its routers.
  if (auto* window = dynamic_cast<SimFormPeer*>(form); window && window != this) {
    window->Pointer().Forget(this);
    window->Keys().Forget(this);
  }
  sim_.Record(PeerEvent::kRemoved, Control());
}

// Adds up offsets through the parents but leaves out the form's own position. A button at (5, 6)
// on a panel at (10, 20) of the form gives (15, 26), with the button's own size.
TRect SimPeer::RectInForm() const {
  const auto* parent = static_cast<const SimPeer*>(Parent());
  if (!parent || !parent->Parent()) return bounds_;  // on the form itself
  const TRect origin = parent->RectInForm();
  return ::Bounds(origin.Left + bounds_.Left, origin.Top + bounds_.Top, bounds_.Width(), bounds_.Height());
}

std::optional<TRect> SimPeer::PointerArea() const {
  if (!visible_) return std::nullopt;
  return RectInForm();
}

SimFormPeer::SimFormPeer(TForm* form, Peer* parent, SimBackend& backend)
    : SimPeer(form, parent, backend),
      keys_(*this, {nullptr, [this] { sim_.Client()->CloseRequested(static_cast<TForm*>(Control())); }}) {}

void SimFormPeer::ShowWindow(bool show) {
  if (show == shown_) return;
  shown_ = show;
  if (!show) {
    pointer_.Reset();
    keys_.Reset();
  }
  sim_.Record(show ? PeerEvent::kShown : PeerEvent::kHidden, Control());
  // Called last, when the window already counts as shown, so the handler can send it pointer input
  // straight away.
  if (show && sim_.on_shown) sim_.on_shown(static_cast<TForm*>(Control()));
}

bool SimFormPeer::Activate() {
  if (!shown_) return false;
  sim_.Record(PeerEvent::kActivated, Control());
  return true;
}

// The new corner is stored before the client is told, so Bounds() already agrees with the reported
// position; the size stays as it was.
void SimFormPeer::MoveByUser(TPoint left_top) {
  MovedTo(left_top);
  sim_.Client()->WindowMoved(static_cast<TForm*>(Control()), left_top);
}

void SimFormPeer::MirrorPlacement() {
  SimPeer::MirrorPlacement();
  // As a window system does, later, from its own queue: the program hears
  // of the moves it made itself as of any other.
  if (std::find(sim_.window_moves_.begin(), sim_.window_moves_.end(), Control()) == sim_.window_moves_.end())
    sim_.window_moves_.push_back(Control());
}

void SimFormPeer::Removing() {
  // A window gone has no moves to tell.
  std::erase(sim_.window_moves_, Control());
  pointer_.Reset();
  keys_.Reset();
  SimPeer::Removing();
}

// Does not go through ShowWindow, so the log gets kWithdrawn without a kHidden before it.
void SimFormPeer::Withdraw() {
  shown_ = false;
  pointer_.Reset();
  keys_.Reset();
  sim_.released_.push_back(static_cast<TForm*>(Control()));
  sim_.Record(PeerEvent::kWithdrawn, Control());
}

namespace {

const PeerRegistration<SimBackend, TControl, SimPeer> kControlPeer;
const PeerRegistration<SimBackend, TForm, SimFormPeer> kFormPeer;

}  // namespace

}  // namespace toolkit::sim
