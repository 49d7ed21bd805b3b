// The controls in the page's accessibility tree: each painted control a
// screen reader reads has an element of the page at its place, inside its
// parent's element (a panel's) or its window's, so that a window made inert
// under a modal one takes its controls along, and a hidden panel its
// children. The elements take no pointer: the canvas beneath takes the
// pointer's own presses. A press that reaches an element comes from
// assistive technology and presses the control as a click does.
#include "FormWindow.h"
#include "Peer.h"

namespace toolkit::web {

Peer::~Peer() {
  if (accessible_) page::DestroyAccessible(accessible_);
}

void Peer::MakeAccessible(page::AccessibleKind kind, toolkit::Peer* parent) {
  // The tree links the peer to its parent only once it is made.
  accessible_parent_ = static_cast<const Peer*>(parent);
  if (accessible_parent_ && !accessible_parent_->accessible_) accessible_parent_ = nullptr;
  accessible_ = page::CreateAccessible(kind, window_.Id(), accessible_parent_ ? accessible_parent_->accessible_ : 0);
}

void Peer::PlaceAccessible() {
  if (!accessible_) return;
  // Relative to the element it lies in: its parent's, or the window's.
  TPoint origin{};
  if (accessible_parent_) {
    const TRect p = accessible_parent_->RectInWindow();
    origin = {p.Left, p.Top};
  }
  const TRect r = RectInWindow();
  page::PlaceAccessible(accessible_, r.Left - origin.X, r.Top - origin.Y, r.Right - r.Left, r.Bottom - r.Top,
                        visible_);
}

void Peer::NameAccessible(const std::string& caption, const std::string& css_font) {
  if (accessible_) page::SetAccessibleText(accessible_, WithoutMnemonic(caption), css_font);
}

void Peer::MirrorInput() {
  if (!accessible_ || !Control()) return;
  page::SetAccessibleEnabled(accessible_, Control()->Enabled());
}

Peer* Peer::FindAccessible(int element) {
  if (accessible_ == element) return this;
  for (Peer* child : ChildPeers<Peer>(*this))
    if (Peer* found = child->FindAccessible(element)) return found;
  return nullptr;
}

void Peer::PressForAssistiveTechnology() {
  if (!Control() || !TakesPointer() || !Showing()) return;
  // The click may open a modal window whose loop runs inside this call.
  Input([](TControl& c) { c.DoDefaultAction(); });
}

void FormWindow::Press(int element) {
  if (element && element == close_element_) {
    CloseByUser();
    return;
  }
  if (Peer* peer = FindAccessible(element); peer && peer != this) peer->PressForAssistiveTechnology();
}

void WebBackend::AccessibleInput(const page::Event& event) {
  Window* window = WindowById(event.a);
  if (!window || !window->TakesInput()) return;
  if (event.kind == page::EventKind::kPress) window->Press(event.b);
  if (event.kind == page::EventKind::kFocus) window->Focus(event.b);
}

}  // namespace toolkit::web
