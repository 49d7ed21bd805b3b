/*
 * Keeps each control's place, visibility and look as last mirrored, and repaints windows from
 * those copies. Bounds stay relative to the parent and are summed up the parent chain on demand,
 * so moving a parent leaves its children's bounds untouched. A window gathers marked areas into
 * one dirty rectangle; PaintDirty later clears it and calls Draw. A painted peer draws its look
 * first and its children over it, within its own clip.
 */
#include "Peer.h"

#include <algorithm>

namespace toolkit::web {

// The parent must be a non-null peer of this backend: the cast is unchecked and used at once.
FormWindow& WindowUnder(toolkit::Peer* parent) { return static_cast<Peer*>(parent)->Host(); }

// -------------------------------------------------------- the backend's peers

std::unique_ptr<toolkit::Peer> WebBackend::CreatePeer(TControl* control, toolkit::Peer* parent) {
  return PeerClasses<WebBackend>::Create(control, parent, *this);
}

// -------------------------------------------------------------------- Peer

Peer::Peer(TControl* control, FormWindow& window, WebBackend& backend)
    : toolkit::Peer(control, backend), web_(backend), window_(window) {}

TRect Peer::RectInWindow() const {
  // Recurses upwards through the virtual ChildOrigin, so a parent can shift where its children
  // start. With a parent origin of (30, 20), bounds (5, 5, 25, 15) become (35, 25, 55, 35);
  // without a parent they are window coordinates already.
  const auto* parent = static_cast<const Peer*>(Parent());
  const TPoint origin = parent ? parent->ChildOrigin() : TPoint{};
  return {origin.X + bounds_.Left, origin.Y + bounds_.Top, origin.X + bounds_.Right, origin.Y + bounds_.Bottom};
}

TPoint Peer::ChildOrigin() const {
  const TRect r = RectInWindow();
  return {r.Left, r.Top};
}

bool Peer::Showing() const {
  for (const toolkit::Peer* p = this; p; p = p->Parent())
    if (!static_cast<const Peer*>(p)->visible_) return false;
  return true;
}

void Peer::MirrorPlacement() {
  // Its old place shows what lies beneath, its new place shows it.
  InvalidateSelf();
  bounds_ = Control()->BoundsRect();
  InvalidateSelf();
  PlaceAccessible();
  Follow();
}

void Peer::MirrorVisibility() {
  // Shown, it is drawn; hidden, what lies beneath it is.
  InvalidateSelf();
  visible_ = Control()->Visible();
  InvalidateSelf();
  PlaceAccessible();
  Follow();
}

void Peer::Follow() {
  // An override has to keep this descent, or the peers below it are not told.
  for (Peer* child : ChildPeers<Peer>(*this)) child->Follow();
}

void Peer::Restack() {
  InvalidateSelf();
  for (Peer* child : ChildPeers<Peer>(*this))
    if (child->accessible_) page::RaiseAccessible(child->accessible_);
}

void Peer::Paint(int window_id) { PaintChildren(window_id); }

void Peer::PaintChildren(int window_id) {
  // Later children cover earlier ones. A hidden child takes its whole subtree with it, since its
  // Paint is not called.
  for (Peer* child : ChildPeers<Peer>(*this))
    if (child->visible_) child->Paint(window_id);
}

std::optional<TRect> Peer::PointerArea() const {
  if (!visible_) return std::nullopt;
  return RectInWindow();
}

// ------------------------------------------------------------- PaintedPeer

PaintedPeer::PaintedPeer(TControl* control, FormWindow& window, WebBackend& backend)
    : Peer(control, window, backend) {}

namespace {

// The element a control's role has in the page's tree; none for what a
// screen reader passes over (a control of no role, a picture with no name).
std::optional<page::AccessibleKind> KindOf(const TControl& control) {
  switch (control.AccessibleRole()) {
    case TAccessibleRole::arPane: return page::AccessibleKind::kPanel;
    case TAccessibleRole::arStaticText: return page::AccessibleKind::kLabel;
    case TAccessibleRole::arGraphic:
      if (control.AccessibleName().empty()) return std::nullopt;
      return page::AccessibleKind::kImage;
    case TAccessibleRole::arPushButton: return page::AccessibleKind::kButton;
    case TAccessibleRole::arText: return page::AccessibleKind::kText;
    case TAccessibleRole::arClient: break;
  }
  return std::nullopt;
}

}  // namespace

PaintedPeer::PaintedPeer(TControl* control, toolkit::Peer* parent, WebBackend& backend)
    : Peer(control, WindowUnder(parent), backend) {
  // The kind is settled once, from the role and name at construction; without one, accessible_
  // stays 0.
  if (const auto kind = KindOf(*control)) MakeAccessible(*kind, parent);
}

PaintedPeer::~PaintedPeer() = default;

void PaintedPeer::MirrorLook() {
  look_ = Control()->Look();
  InvalidateSelf();
}

void PaintedPeer::MirrorText() {
  // The look is mirrored before the text, so its face is the one drawn.
  NameAccessible(Control()->AccessibleName(), CssFont(look_ ? look_->font : Control()->Font()));
}

void PaintedPeer::Paint(int window_id) {
  // Before the first MirrorLook nothing is drawn, children included. Both early returns precede
  // Clip, so Clip and Unclip stay paired.
  if (!look_) return;
  const TRect r = RectInWindow();
  if (r.IsEmpty()) return;
  // A control shows only inside its place, as a window of its own would.
  page::Clip(window_id, r.Left, r.Top, r.Width(), r.Height());
  PageCanvas canvas(window_id, {r.Left, r.Top}, {r.Width(), r.Height()}, web_, paint_cache_);
  if (look_->focus_ring && !WindowTakesFocusRing()) {
    // The ring is dropped on a copy: look_ keeps its flag, so the ring returns without another
    // mirror once the window takes it.
    PaintedLook unfocused = *look_;
    unfocused.focus_ring = false;
    unfocused.Paint(canvas, {r.Width(), r.Height()});
  } else {
    look_->Paint(canvas, {r.Width(), r.Height()});
  }
  PaintChildren(window_id);
  page::Unclip(window_id);
}

// ------------------------------------------------------------------ Window

Window::Window(const char* role) : id_([] {
  // Ids are not reused, so a late event for a destroyed window cannot match a newer one.
  static int next = 1;
  return next++;
}()) {
  page::CreateWindow(id_, role);
}

Window::~Window() { page::DestroyWindow(id_); }

void Window::Invalidate(TRect r) {
  const TRect whole = PageRect();
  r = r.Intersect({0, 0, whole.Width(), whole.Height()});
  if (r.IsEmpty()) return;
  // The union is a bounding box: (0, 0, 10, 10) and (50, 50, 60, 60) give (0, 0, 60, 60), gap
  // included.
  if (dirty_)
    dirty_ = TRect{std::min(dirty_->Left, r.Left), std::min(dirty_->Top, r.Top), std::max(dirty_->Right, r.Right),
                   std::max(dirty_->Bottom, r.Bottom)};
  else
    dirty_ = r;
}

void Window::InvalidateAll() {
  const TRect whole = PageRect();
  Invalidate({0, 0, whole.Right - whole.Left, whole.Bottom - whole.Top});
}

bool Window::PaintDirty() {
  // A hidden window keeps its mark until it is shown.
  if (!dirty_ || !Shown()) return false;
  const TRect r = *dirty_;
  // Cleared before Draw, so that an area marked while drawing survives for the next frame.
  dirty_.reset();
  page::Begin(id_, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  Draw();
  page::End(id_);
  return true;
}

void Window::Place(const TRect& bounds, const std::string& title) {
  title_ = title;
  // InvalidateAll measures by PageRect, not by these bounds, so PageRect must already give the new
  // size here.
  if (page::PlaceWindow(id_, bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top, title))
    InvalidateAll();
}

// Every painted control without a peer class of its own.
const PeerRegistration<TControl, PaintedPeer> kPaintedPeer;

}  // namespace toolkit::web
