#include "Peer.h"

#include <QPainter>

#include "FontMapping.h"
#include "QtBackend.h"
#include "QtCanvas.h"

namespace toolkit::qt {

namespace {

// Sets a cursor only when it differs: every change is a request to the
// display server, and a tick re-applies the controls it touched.
void SetCursorShape(QWidget* widget, std::optional<Qt::CursorShape> shape) {
  const bool has_own = widget->testAttribute(Qt::WA_SetCursor);
  if (!shape) {
    if (has_own) widget->unsetCursor();
  } else if (!has_own || widget->cursor().shape() != *shape) {
    widget->setCursor(*shape);
  }
}

QAccessible::Role RoleOf(TAccessibleRole role) {
  switch (role) {
    case TAccessibleRole::arPane: return QAccessible::Pane;
    case TAccessibleRole::arStaticText: return QAccessible::StaticText;
    case TAccessibleRole::arGraphic: return QAccessible::Graphic;
    case TAccessibleRole::arPushButton: return QAccessible::PushButton;
    case TAccessibleRole::arText: return QAccessible::EditableText;
    case TAccessibleRole::arClient: break;
  }
  return QAccessible::Client;
}

void ApplyCursor(QWidget* widget, const TControl& control) {
  switch (control.Cursor()) {
    case TCursor::crNo: SetCursorShape(widget, Qt::ForbiddenCursor); break;
    case TCursor::crArrow: SetCursorShape(widget, Qt::ArrowCursor); break;
    case TCursor::crDefault:
      // A window of its own shows the arrow, whatever its parent shows; a
      // graphic control shows its parent's cursor.
      SetCursorShape(widget, control.IsWindowed() ? std::optional(Qt::ArrowCursor) : std::nullopt);
      break;
  }
}

}  // namespace

// ------------------------------------------------------- the backend's peers

QWidget* QtBackend::WidgetFor(const TControl* control) const { return WidgetOf(PeerFor(control)); }

std::unique_ptr<toolkit::Peer> QtBackend::CreatePeer(TControl* control, toolkit::Peer* parent) {
  std::unique_ptr<toolkit::Peer> peer = PeerClasses<QtBackend>::Create(control, parent, *this);
  if (peer) WidgetOf(peer.get())->setObjectName(Text(control->Name()));
  return peer;
}

void QtBackend::DisposeLater(std::vector<std::unique_ptr<toolkit::Peer>> peers) {
  if (peers.empty()) return;
  // The window comes last and owns the widgets of the rest; the release may
  // come from inside one of its own handlers.
  QWidget* window = WidgetOf(peers.back().get());
  for (auto& peer : peers) (void)peer.release();
  window->deleteLater();
}

// -------------------------------------------------------------------- Peer

Peer::Peer(TControl* control, QtBackend& backend) : toolkit::Peer(control, backend), qt_(backend) {}

void Peer::MirrorPlacement() {
  const TControl& control = *Control();
  const QPoint origin = Parent() ? static_cast<const Peer*>(Parent())->ClientOrigin() : QPoint();
  const QRect bounds =
      QRect(control.Left(), control.Top(), control.Width(), control.Height()).translated(origin);
  QWidget* widget = Widget();
  // Qt moves an opaque widget by copying its pixels to the new place. One
  // that repaints there anyway would pay for the copy as well (on X11 an
  // upload, a copy and a round trip to the server), so it moves as a
  // see-through one: its old and new places are repainted, nothing copied.
  // The look is mirrored first, so the peer knows whether it repaints.
  const bool opaque = widget->testAttribute(Qt::WA_OpaquePaintEvent);
  if (opaque && RepaintPending()) widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
  widget->setGeometry(bounds);
  if (opaque) widget->setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void Peer::MirrorVisibility() { Widget()->setVisible(Control()->Visible()); }

void Peer::MirrorInput() {
  Widget()->setEnabled(Control()->Enabled());
  ApplyCursor(Widget(), *Control());
}

bool Peer::MoveTo(toolkit::Peer* parent) {
  Widget()->setParent(WidgetOf(parent));
  return true;
}

void Peer::Restack() {
  for (toolkit::Peer* child : Children()) WidgetOf(child)->raise();
}

// ------------------------------------------------------------- PaintedPeer

PaintedPeer::PaintedPeer(TControl* control, toolkit::Peer* parent, QtBackend& backend)
    : QWidget(WidgetOf(parent)), Peer(control, backend), role_(RoleOf(control->AccessibleRole())),
      pressable_(control->HasDefaultAction()) {
  // The peer paints its whole rectangle itself, or lets its parent show.
  setAutoFillBackground(false);
  if (control->PointerTransparent()) setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PaintedPeer::Press() {
  // Queued, so that a press which opens a modal window does not keep the
  // screen reader waiting for its answer until that window closes.
  QMetaObject::invokeMethod(
      this, [this] { Report([](TControl& c) { c.DoDefaultAction(); }); }, Qt::QueuedConnection);
}

void PaintedPeer::MirrorLook() {
  PaintedLook look = Control()->Look();
  // A control that fills its whole rectangle hides what lies beneath it, so
  // its parent need not paint there first: a full-width band repaints once.
  setAttribute(Qt::WA_OpaquePaintEvent, look.filled);
  look_ = std::move(look);
  repaint_pending_ = true;
  update();
}

void PaintedPeer::MirrorText() {
  // A new text is a new name, such as a counter's (a new face is no new text).
  name_ = Text(Control()->AccessibleName());
  if (QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void PaintedPeer::paintEvent(QPaintEvent*) {
  repaint_pending_ = false;
  if (!look_) return;
  QPainter painter(this);
  QtCanvas canvas(painter, backend_, paint_cache_);
  const QPoint origin = ClientOrigin();
  painter.translate(origin);
  look_->Paint(canvas, {width() - origin.x(), height() - origin.y()});
}

// Every painted control without a peer class of its own: what it draws and
// what it states to assistive technology come from the control.
const PeerRegistration<TControl, PaintedPeer> kPaintedPeer;

}  // namespace toolkit::qt
