// The controls drawn from their looks on their form's window, and what they
// state to screen readers.
#include "Accessible.h"
#include "Gdi.h"
#include "GdiCanvas.h"
#include "Peer.h"
#include "Win32Backend.h"

namespace toolkit::win32 {

namespace {

AccessibleKind KindOf(TAccessibleRole role) {
  switch (role) {
    case TAccessibleRole::arPane: return AccessibleKind::kPane;
    case TAccessibleRole::arStaticText: return AccessibleKind::kStaticText;
    case TAccessibleRole::arGraphic: return AccessibleKind::kGraphic;
    case TAccessibleRole::arPushButton: return AccessibleKind::kPushButton;
    case TAccessibleRole::arText: return AccessibleKind::kText;
    case TAccessibleRole::arClient: break;
  }
  return AccessibleKind::kPane;
}

}  // namespace

PaintedPeer::PaintedPeer(TControl* control, Win32Backend& backend)
    : Peer(control, backend),
      kind_(KindOf(control->AccessibleRole())),
      pressable_(control->HasDefaultAction()) {}

void PaintedPeer::MirrorLook() {
  look_ = Control()->Look();
  Invalidate();
}

void PaintedPeer::MirrorText() {
  // A new text is a new name, such as a counter's (a new face is no new text).
  name_ = Wide(Control()->AccessibleName());
  if (kind_ == AccessibleKind::kStaticText) NotifyNameChanged(*this);
}

void PaintedPeer::Press() {
  // Posted, so that a press which opens a modal window does not keep the
  // screen reader waiting for its answer until that window closes.
  TControl* control = Control();
  if (!control) return;
  Win32Backend& backend = win32_;
  backend.Post([&backend, control] {
    // The control may have gone meanwhile with its window.
    BackendClient* client = backend.Client();
    if (!client || !backend.PeerFor(control)) return;
    client->Dispatch([control] { control->DoDefaultAction(); });
  });
}

// Every painted control without a peer class of its own.
const PeerRegistration<TControl, PaintedPeer> kPaintedPeer;

void PaintedPeer::Paint(HDC dc, const RECT& area, const TRect& logical, int dpi) {
  if (!look_) return;
  GdiCanvas canvas(dc, area, logical, dpi, backend_);
  look_->Paint(canvas, {logical.Width(), logical.Height()});
}

}  // namespace toolkit::win32
