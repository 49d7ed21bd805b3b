#include "Peer.h"

#include <QPainter>

#include "FontMapping.h"
#include "QtBackend.h"

namespace toolkit::qt {

namespace {

// Converted once into the format the painter draws without converting.
QImage ToQImage(const TRasterImage* p, int pixel_ratio) {
  if (!p || p->width <= 0 || p->height <= 0) return {};
  QImage image = QImage(reinterpret_cast<const uchar*>(p->pixels.data()), p->width, p->height, p->width * 4,
                        QImage::Format_ARGB32)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixel_ratio);
  return image;
}

QColor Colour(TColor rgb) { return QColor(RedOf(rgb), GreenOf(rgb), BlueOf(rgb)); }

void DrawEdge(QPainter& painter, QRect r, Edge edge) {
  if (edge == Edge::kNone || r.width() < 2 || r.height() < 2) return;
  const QColor top_left = Colour(edge == Edge::kRaised ? kEdgeLight : kEdgeDark);
  const QColor bottom_right = Colour(edge == Edge::kRaised ? kEdgeDark : kEdgeLight);
  painter.fillRect(r.left(), r.top(), r.width(), 1, top_left);
  painter.fillRect(r.left(), r.top(), 1, r.height(), top_left);
  painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottom_right);
  painter.fillRect(r.right(), r.top(), 1, r.height(), bottom_right);
}

int TextFlags(const PaintedLook& look) {
  int across = Qt::AlignLeft;
  switch (look.caption_alignment) {
    case TAlignment::taRightJustify: across = Qt::AlignRight; break;
    case TAlignment::taCenter: across = Qt::AlignHCenter; break;
    case TAlignment::taLeftJustify: break;
  }
  return across | (look.caption_centred_down ? Qt::AlignVCenter : Qt::AlignTop) | Qt::TextSingleLine;
}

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
  const QRect bounds(control.Left(), control.Top(), control.Width(), control.Height());
  if (applied_geometry_ != bounds) {
    applied_geometry_ = bounds;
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
  Widget()->setVisible(control.Visible());
}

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
    : QWidget(WidgetOf(parent)), Peer(control, backend) {
  // The peer paints its whole rectangle itself, or lets its parent show.
  setAutoFillBackground(false);
}

void PaintedPeer::MirrorLook() {
  PaintedLook look = Control()->Look();
  // A control reported for its bounds alone needs no repaint of its own.
  if (look_ && look == *look_) return;
  // A control that fills its whole rectangle hides what lies beneath it, so
  // its parent need not paint there first: a full-width band repaints once.
  setAttribute(Qt::WA_OpaquePaintEvent, look.filled);
  if (!look_ || look.picture.Image() != look_->picture.Image()) {
    image_ = ToQImage(look.picture.Image().get(), 1);
    image_2x_ = QImage();
    dense_looked_up_ = false;
  }
  if (!look_ || !look.font.SameFace(look_->font)) font_ = MapFont(look.font);
  const bool renamed = !look_ || look.caption != look_->caption;
  if (renamed) caption_ = Text(look.caption);
  fill_ = MapColor(look.fill, backend_);
  text_color_ = MapColor(look.text_color, backend_);
  text_flags_ = TextFlags(look);
  look_ = std::move(look);
  repaint_pending_ = true;
  update();
  // A screen reader follows a caption that changes, such as a counter.
  if (renamed && QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void PaintedPeer::paintEvent(QPaintEvent*) {
  repaint_pending_ = false;
  if (!look_) return;
  QPainter painter(this);
  if (look_->filled) painter.fillRect(rect(), fill_);
  // On a display of more than one pixel per logical pixel, the picture drawn
  // for that density: the same logical size, with detail at every pixel. A
  // window can move to such a display at any time, so it is looked up here.
  const qreal ratio = painter.device()->devicePixelRatioF();
  if (ratio > 1.0 && !image_.isNull() && !dense_looked_up_) {
    dense_looked_up_ = true;
    const auto dense = look_->PictureFor(ratio);
    if (dense != look_->picture.Image()) image_2x_ = ToQImage(dense.get(), 2);
  }
  const bool dense = ratio > 1.0 && !image_2x_.isNull();
  if (const QImage& image = dense ? image_2x_ : image_; !image.isNull()) painter.drawImage(0, 0, image);
  DrawEdge(painter, rect(), look_->outer_edge);
  DrawEdge(painter, rect().adjusted(1, 1, -1, -1), look_->inner_edge);
  if (!caption_.isEmpty()) {
    painter.setFont(font_);
    painter.setPen(text_color_);
    painter.drawText(rect(), text_flags_, caption_);
  }
}

}  // namespace toolkit::qt
