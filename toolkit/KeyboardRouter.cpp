#include "KeyboardRouter.h"

#include <algorithm>

#include "Forms.h"

namespace toolkit {

namespace {

// Shown, and enabled with every parent: a disabled panel takes its
// children's input along.
bool Reachable(const TControl& control) {
  if (!control.Showing()) return false;
  for (const TControl* c = &control; c; c = c->Parent())
    if (!c->Enabled()) return false;
  return true;
}

// A button drawn on its parent, which only this router gives the keys to.
bool IsWindowlessButton(const TControl& control) { return !control.IsWindowed() && control.HasDefaultAction(); }

// A window of its own that takes the focus by tab order (a text box).
const TWinControl* AsTabStop(const TControl& control) {
  const auto* windowed = dynamic_cast<const TWinControl*>(&control);
  return windowed && !control.AsForm() && windowed->TabStop() ? windowed : nullptr;
}

void Collect(const Peer& parent, std::vector<Peer*>& tab_stops, std::vector<Peer*>& buttons) {
  for (Peer* child : parent.Children()) {
    const TControl* control = child->Control();
    if (!control || !Reachable(*control)) continue;
    if (IsWindowlessButton(*control)) buttons.push_back(child);
    else if (AsTabStop(*control)) tab_stops.push_back(child);
    Collect(*child, tab_stops, buttons);
  }
}

}  // namespace

std::vector<Peer*> KeyboardRouter::FocusOrder() const {
  std::vector<Peer*> order;
  std::vector<Peer*> buttons;
  Collect(window_, order, buttons);
  std::stable_sort(order.begin(), order.end(), [](const Peer* a, const Peer* b) {
    return AsTabStop(*a->Control())->TabOrder() < AsTabStop(*b->Control())->TabOrder();
  });
  order.insert(order.end(), buttons.begin(), buttons.end());
  return order;
}

void KeyboardRouter::Key(TKey key, TShiftState shift) {
  TForm* form = window_.Control() ? window_.Control()->AsForm() : nullptr;
  if (!form) return;
  if (key == VK_TAB && (shift & (ssAlt | ssCtrl)) == 0) {
    MoveFocus((shift & ssShift) ? -1 : 1);
    return;
  }
  if ((key == VK_RETURN || key == VK_SPACE) && ring_ && focused_ && focused_->Control() &&
      IsWindowlessButton(*focused_->Control()) && Reachable(*focused_->Control())) {
    // The click may open a modal window whose loop runs inside this call,
    // or close this window, whose router may be gone after it.
    focused_->Report([](TControl& c) { c.DoDefaultAction(); });
    return;
  }
  // Held before the form's handler runs: a handler that closes the window
  // may take its peers, and this router, along.
  const bool closes_on_escape = key == VK_ESCAPE && form->Modal() && form->BorderStyle() != TFormBorderStyle::bsNone;
  const std::function<void()> close = hooks_.close;
  bool taken = false;
  window_.Report([&taken, key, shift](TControl& c) { taken = c.AsForm()->KeyDown(key, shift); });
  if (!taken && closes_on_escape && close) close();
}

void KeyboardRouter::MoveFocus(int step) {
  const std::vector<Peer*> order = FocusOrder();
  ring_ = true;
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), focused_);
  Peer* next = nullptr;
  if (at == order.end()) {
    next = step > 0 ? order.front() : order.back();
  } else {
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    next = order[static_cast<std::size_t>(((at - order.begin()) + step + count) % count)];
  }
  FocusOn(next);
}

void KeyboardRouter::FocusOn(Peer* peer) {
  if (focused_ != peer) {
    Peer* left = focused_;
    focused_ = peer;
    if (left) ShowRing(left, false);
  }
  ShowRing(peer, ring_);
  if (hooks_.focus_moved) hooks_.focus_moved(peer, ring_);
}

void KeyboardRouter::ShowRing(Peer* peer, bool shown) {
  // A text box is a window of the platform's: its backend rings it.
  if (peer && peer->Control() && IsWindowlessButton(*peer->Control()))
    peer->Report([shown](TControl& c) { c.ShowFocusRing(shown); });
}

void KeyboardRouter::FocusedFromOutside(Peer* peer) {
  if (peer == focused_) return;
  const std::vector<Peer*> order = FocusOrder();
  if (std::find(order.begin(), order.end(), peer) == order.end()) return;
  Peer* left = focused_;
  focused_ = peer;
  if (left) ShowRing(left, false);
  ShowRing(peer, ring_);
}

void KeyboardRouter::PointerUsed() {
  if (!ring_) return;
  ring_ = false;
  if (!focused_) return;
  ShowRing(focused_, false);
  if (focused_->Control() && !IsWindowlessButton(*focused_->Control()) && hooks_.focus_moved)
    hooks_.focus_moved(focused_, false);
}

void KeyboardRouter::Forget(const Peer* peer) {
  if (focused_ == peer) focused_ = nullptr;
}

}  // namespace toolkit
