#include "PointerRouter.h"

#include "Controls.h"

namespace toolkit {

namespace {

Peer* TopmostAt(const Peer& parent, TPoint point) {
  const std::vector<Peer*>& children = parent.Children();
  for (std::size_t i = children.size(); i-- > 0;) {
    Peer* child = children[i];
    const std::optional<TRect> area = child->PointerArea();
    if (!area || !area->Contains(point)) continue;
    if (Peer* inner = TopmostAt(*child, point)) return inner;
    if (child->Control() && !child->Control()->PointerTransparent()) return child;
  }
  return nullptr;
}

}  // namespace

Peer* PointerRouter::ControlAt(TPoint point) const { return TopmostAt(window_, point); }

Peer* PointerRouter::TargetAt(TPoint point) const {
  Peer* peer = ControlAt(point);
  return peer && peer->Control()->Enabled() ? peer : nullptr;
}

bool PointerRouter::Showing(const Peer& peer) const {
  for (const Peer* p = &peer; p && p != &window_; p = p->Parent())
    if (!p->PointerArea()) return false;
  return true;
}

void PointerRouter::Hover(Peer* peer) {
  if (peer == hovered_) return;
  Peer* left = hovered_;
  hovered_ = peer;
  if (left) left->Report([](TControl& c) { c.MouseLeave(); });
  if (peer) peer->Report([](TControl& c) { c.MouseEnter(); });
}

void PointerRouter::Move(TPoint point) {
  if (!pressed_) Hover(TargetAt(point));
}

void PointerRouter::Leave() {
  if (!pressed_) Hover(nullptr);
}

void PointerRouter::Press(TPoint point) {
  Peer* target = TargetAt(point);
  if (!target) return;
  // A touch comes with no move before it.
  Hover(target);
  pressed_ = target;
  target->Report([](TControl& c) { c.MouseDown(); });
}

void PointerRouter::Release(TPoint point) {
  Peer* pressed = pressed_;
  if (!pressed) return;
  pressed_ = nullptr;
  const std::optional<TRect> area = pressed->PointerArea();
  const bool inside = area && area->Contains(point) && Showing(*pressed);
  // The click may open a modal window whose loop runs inside this call.
  pressed->Report([inside](TControl& c) { c.MouseUp(inside); });
}

void PointerRouter::Forget(const Peer* peer) {
  if (hovered_ == peer) hovered_ = nullptr;
  if (pressed_ == peer) pressed_ = nullptr;
}

}  // namespace toolkit
