#include "PeerSync.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

#include "Backend.h"
#include "BackendClient.h"
#include "Controls.h"
#include "Peer.h"

namespace toolkit {

namespace {

// A control's place in its window's stacking: its own and its parents'
// places among their siblings, outermost first, with the windowed controls
// above the graphic ones as the peers are stacked. A path sorts above its
// own prefix, as a child lies above its parent.
std::vector<std::size_t> StackingPath(const TControl* control) {
  std::vector<std::size_t> path;
  for (const TControl* c = control; c->Parent(); c = c->Parent()) {
    const std::vector<TControl*>& siblings = c->Parent()->Controls();
    const auto place = static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), c) - siblings.begin());
    path.push_back(place + (c->IsWindowed() ? siblings.size() : 0));
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// The controls a handler changed, topmost first. A window system that copies
// the pixels of an opaque control that moves, rather than painting it again,
// can do so only while nothing under its old place is waiting to be painted;
// changes handed down from the top mark nothing under a control before it
// moves.
std::vector<TControl*> TopmostFirst(const std::map<TControl*, Facets>& controls) {
  std::vector<std::pair<std::vector<std::size_t>, TControl*>> placed;
  placed.reserve(controls.size());
  for (const auto& [control, facets] : controls) placed.emplace_back(StackingPath(control), control);
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<TControl*> ordered;
  ordered.reserve(placed.size());
  for (const auto& entry : placed) ordered.push_back(entry.second);
  return ordered;
}

// The control at the root of `control`'s tree, when that is a window.
TControl* WindowOf(TControl* control) {
  TControl* root = control;
  while (root->Parent()) root = root->Parent();
  return root->AsForm() ? root : nullptr;
}

void MarkTree(TControl* control, std::set<TControl*>& marked) {
  marked.insert(control);
  if (auto* container = dynamic_cast<TWinControl*>(control))
    for (TControl* child : container->Controls()) MarkTree(child, marked);
}

}  // namespace

PeerSync::PeerSync(Backend& backend, BackendClient& client) : backend_(backend), client_(client) {}

PeerSync::~PeerSync() { DestroyPeers(); }

Peer* PeerSync::PeerFor(const TControl* control) const {
  const auto it = peers_.find(control);
  return it == peers_.end() ? nullptr : it->second.get();
}

Peer* PeerSync::CreatePeers(TControl* control, Peer* parent) {
  std::unique_ptr<Peer> made = backend_.CreatePeer(control, parent);
  if (!made) return nullptr;
  Peer* peer = made.get();
  peers_[control] = std::move(made);
  peer->parent_ = parent;
  if (parent)
    parent->children_.push_back(peer);
  else
    windows_.push_back(peer);
  peer->Mirror();
  if (auto* container = dynamic_cast<TWinControl*>(control)) {
    for (TControl* child : container->Controls()) CreatePeers(child, peer);
    Restack(container);
  }
  return peer;
}

void PeerSync::Restack(const TWinControl* parent) {
  Peer* parent_peer = PeerFor(parent);
  if (!parent_peer) return;
  std::vector<Peer*> stacked;
  stacked.reserve(parent_peer->children_.size());
  for (const bool windowed : {false, true})
    for (const TControl* child : parent->Controls())
      if (child->IsWindowed() == windowed)
        if (Peer* p = PeerFor(child); p && p->parent_ == parent_peer) stacked.push_back(p);
  parent_peer->children_ = std::move(stacked);
  parent_peer->Restack();
}

void PeerSync::Unparent(Peer* peer) {
  std::vector<Peer*>& siblings = peer->parent_ ? peer->parent_->children_ : windows_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), peer), siblings.end());
  peer->parent_ = nullptr;
}

std::vector<std::unique_ptr<Peer>> PeerSync::Detach(Peer* peer) {
  std::vector<std::unique_ptr<Peer>> taken;
  // Children first: a child window goes before its parent's.
  const std::function<void(Peer*)> take = [&](Peer* p) {
    for (Peer* child : std::vector<Peer*>(p->children_)) take(child);
    p->Removing();
    Unparent(p);
    if (const auto it = peers_.find(p->Control()); it != peers_.end()) {
      taken.push_back(std::move(it->second));
      peers_.erase(it);
    }
    p->Unlink();
  };
  take(peer);
  return taken;
}

void PeerSync::ControlDestroyed(TControl* control) {
  dirty_.erase(control);
  if (activated_window_ == control) {
    activated_window_ = nullptr;
    activated_form_ = nullptr;
  }
  // Controls go with the application object, outside any of their peers'
  // event handlers.
  if (Peer* peer = PeerFor(control)) Detach(peer);
}

Peer* PeerSync::WindowPeer(const TForm* form) const {
  for (Peer* window : windows_)
    if (window->Control() && window->Control()->AsForm() == form) return window;
  return nullptr;
}

void PeerSync::ReleaseForm(TForm* form) {
  if (activated_form_ == form) {
    activated_window_ = nullptr;
    activated_form_ = nullptr;
  }
  Peer* peer = WindowPeer(form);
  if (!peer) return;
  peer->Withdraw();
  backend_.DisposeLater(Detach(peer));
}

void PeerSync::DestroyPeers() {
  while (!windows_.empty()) Detach(windows_.back());
  dirty_.clear();
  activated_window_ = nullptr;
  activated_form_ = nullptr;
}

void PeerSync::Flush() {
  const std::map<TControl*, Facets> changed = std::move(dirty_);
  dirty_.clear();
  const std::vector<TControl*> dirty = TopmostFirst(changed);

  std::set<TControl*> windows_to_update;
  std::set<const TWinControl*> to_restack;
  std::set<TControl*> applied;
  for (TControl* control : dirty) {
    if (applied.count(control)) continue;
    const Facets facets = changed.at(control);
    TControl* form = WindowOf(control);
    if (!form) {
      // Taken off every window: nothing shows it any more.
      if (Peer* peer = PeerFor(control)) Detach(peer);
      continue;
    }
    if (!PeerFor(form)) {
      // A window gets its peers when it is first shown; one never shown
      // costs nothing.
      if (!form->Visible()) continue;
      CreatePeers(form, nullptr);
      MarkTree(form, applied);
      windows_to_update.insert(form);
      continue;
    }
    if (control == form) {
      PeerFor(form)->Mirror(facets);
      if (facets.Has(Facet::kVisibility)) windows_to_update.insert(form);
      continue;
    }
    Peer* parent_peer = PeerFor(control->Parent());
    Peer* peer = PeerFor(control);
    bool moved = false;
    if (peer && peer->parent_ != parent_peer) {
      // Moved to another parent, or off every shown one.
      if (parent_peer && peer->MoveTo(parent_peer)) {
        Unparent(peer);
        peer->parent_ = parent_peer;
        parent_peer->children_.push_back(peer);
        to_restack.insert(control->Parent());
        moved = true;
      } else {
        Detach(peer);
        peer = nullptr;
        if (!parent_peer) continue;
      }
    }
    if (!peer) {
      // New on a window already shown; its parent, if new as well, brings it.
      if (!parent_peer) continue;
      CreatePeers(control, parent_peer);
      to_restack.insert(control->Parent());
    } else {
      // A peer that moved lies in another parent's coordinates: all of it
      // is mirrored there.
      peer->Mirror(moved ? Facets::All() : facets);
    }
    applied.insert(control);
  }
  for (const TWinControl* parent : to_restack) Restack(parent);

  // Windows appear last, with everything on them already in place.
  for (TControl* form : windows_to_update)
    if (Peer* window = PeerFor(form)) window->ShowWindow(form->Visible());
  ActivateForm();
  backend_.Synced();
}

void PeerSync::ActivateForm() {
  TForm* active = client_.ActiveForm();
  if (active == activated_form_) return;
  if (!active) {
    activated_window_ = nullptr;
    activated_form_ = nullptr;
    return;
  }
  Peer* window = WindowPeer(active);
  if (!window) return;  // once it shows
  // Set first: the window system may report the activation at once.
  const TForm* before = activated_form_;
  const TControl* before_window = activated_window_;
  activated_form_ = active;
  activated_window_ = window->Control();
  if (!window->Activate()) {
    activated_form_ = before;
    activated_window_ = before_window;
  }
}

}  // namespace toolkit
