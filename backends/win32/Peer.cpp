/*
 * Keeps the state last mirrored from a control and turns its changes into repaints of the form's
 * window. The mirror methods copy placement, visibility and enabling from the control, and
 * Invalidate hands the rectangle worked out along the chain of parents to the form at its root.
 */
#include "Peer.h"

#include "Gdi.h"

namespace toolkit::win32 {

// -------------------------------------------------------------------- Peer

FormPeer* Peer::Form() {
  Peer* p = this;
  while (p->Parent()) p = p->Parent();
  // Null when the root is no form peer, so callers test the result.
  return dynamic_cast<FormPeer*>(p);
}

HWND Peer::Window() {
  FormPeer* form = Form();
  return form ? form->Handle() : nullptr;
}

TRect Peer::RectInForm() const {
  TRect r = bounds_;
  if (!Parent() || !Parent()->Parent()) return r;  // on the form itself
  // A child at (5, 5) in a panel at (10, 20) on the form comes out at (15, 25); the form's own
  // position is never added.
  const TRect origin = Parent()->RectInForm();
  return ::Bounds(origin.Left + r.Left, origin.Top + r.Top, r.Width(), r.Height());
}

std::optional<TRect> Peer::PointerArea() const {
  if (!visible_ || OwnWindow()) return std::nullopt;
  return RectInForm();
}

bool Peer::Showing() const {
  // The form's own visibility is its window's.
  for (const Peer* p = this; p->Parent(); p = p->Parent())
    if (!p->visible_) return false;
  return true;
}

void Peer::MirrorPlacement() {
  // Both where it was and where it is now are drawn again.
  Invalidate();
  bounds_ = Control()->BoundsRect();
  Invalidate();
}

void Peer::MirrorVisibility() {
  Invalidate();
  visible_ = Control()->Visible();
  Invalidate();
}

void Peer::MirrorInput() { enabled_ = Control()->Enabled(); }

void Peer::Invalidate() {
  if (!Parent()) return;
  if (FormPeer* form = Form()) form->InvalidateLogical(RectInForm());
}

void Peer::Restack() {
  if (FormPeer* form = Form()) form->InvalidateLogical(RectInForm());
}

void Peer::Removing() {
  if (!Parent()) return;
  if (FormPeer* form = Form()) {
    // Done while the parent links still lead to the form.
    form->PeerGone(this);
    form->InvalidateLogical(RectInForm());
  }
}

void Peer::Paint(HDC, const RECT&, const TRect&, int) {}

std::wstring Peer::AccessibleName() const { return Control() ? Wide(Control()->Caption()) : std::wstring(); }

}  // namespace toolkit::win32
