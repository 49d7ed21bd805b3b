#include "Peer.h"

#include <QPainter>
#include <map>

#include "FontMapping.h"

namespace toolkit::qt {

namespace {

std::map<const ClassRecord*, PeerFactory>& Registry() {
  static std::map<const ClassRecord*, PeerFactory> registry;
  return registry;
}

const QColor kEdgeLight(255, 255, 255);
const QColor kEdgeDark(128, 128, 128);

// Converted once into the format the painter draws without converting.
QImage ToQImage(const TRasterImage* p, int pixel_ratio) {
  if (!p || p->width <= 0 || p->height <= 0) return {};
  QImage image = QImage(reinterpret_cast<const uchar*>(p->pixels.data()), p->width, p->height, p->width * 4,
                        QImage::Format_ARGB32)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixel_ratio);
  return image;
}

void DrawEdge(QPainter& painter, QRect r, Edge edge) {
  if (edge == Edge::kNone || r.width() < 2 || r.height() < 2) return;
  const QColor& top_left = edge == Edge::kRaised ? kEdgeLight : kEdgeDark;
  const QColor& bottom_right = edge == Edge::kRaised ? kEdgeDark : kEdgeLight;
  painter.fillRect(r.left(), r.top(), r.width(), 1, top_left);
  painter.fillRect(r.left(), r.top(), 1, r.height(), top_left);
  painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottom_right);
  painter.fillRect(r.right(), r.top(), 1, r.height(), bottom_right);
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

// -------------------------------------------------------------------- Peer

void Peer::Mirror() {
  TControl& control = *control_;
  QWidget* widget = Widget();
  // The look first: a control that moves and changes at once moves knowing
  // that it repaints.
  MirrorLook();
  MirrorPlacement();
  widget->setEnabled(control.Enabled());
  ApplyCursor(widget, control);
}

void Peer::MirrorPlacement() {
  const TControl& control = *control_;
  const QRect bounds(control.Left(), control.Top(), control.Width(), control.Height());
  if (applied_geometry_ != bounds) {
    applied_geometry_ = bounds;
    QWidget* widget = Widget();
    // Qt moves an opaque widget by copying its pixels to the new place. One
    // that repaints there anyway would pay for the copy as well (on X11 an
    // upload, a copy and a round trip to the server), so it moves as a
    // see-through one: its old and new places are repainted, nothing copied.
    const bool opaque = widget->testAttribute(Qt::WA_OpaquePaintEvent);
    if (opaque && RepaintPending()) widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
    widget->setGeometry(bounds);
    if (opaque) widget->setAttribute(Qt::WA_OpaquePaintEvent, true);
  }
  Widget()->setVisible(control.Visible());
}

void Peer::Report(std::function<void(TControl&)> input) {
  TControl* control = control_;
  BackendClient* client = backend_.Client();
  if (control && client) client->Dispatch([control, input = std::move(input)] { input(*control); });
}

// ------------------------------------------------------------ registration

void RegisterPeer(const ClassRecord& control_class, PeerFactory factory) { Registry()[&control_class] = factory; }

QWidget* NewPeer(TControl* control, QWidget* parent, Backend& backend) {
  for (const ClassRecord* c = &control->Record(); c; c = c->Parent()) {
    const auto it = Registry().find(c);
    if (it == Registry().end()) continue;
    QWidget* widget = it->second(control, parent, backend);
    widget->setObjectName(Text(control->Name()));
    return widget;
  }
  return nullptr;
}

// ------------------------------------------------------------- PaintedPeer

PaintedPeer::PaintedPeer(TControl* control, QWidget* parent, Backend& backend)
    : QWidget(parent), Peer(control, backend) {
  // The peer paints its whole rectangle itself, or lets its parent show.
  setAutoFillBackground(false);
}

bool operator==(const Look& a, const Look& b) {
  return a.filled == b.filled && a.fill == b.fill && a.outer_edge == b.outer_edge && a.inner_edge == b.inner_edge &&
         a.caption == b.caption && a.font == b.font && a.text_color == b.text_color && a.text_flags == b.text_flags &&
         a.picture == b.picture;
}

void PaintedPeer::SetLook(Look look) {
  // A control reported for its bounds alone needs no repaint of its own.
  if (look == look_) return;
  // A control that fills its whole rectangle hides what lies beneath it, so
  // its parent need not paint there first: a full-width band repaints once.
  setAttribute(Qt::WA_OpaquePaintEvent, look.filled);
  if (look.picture != look_.picture) {
    image_ = ToQImage(look.picture.get(), 1);
    image_2x_ = QImage();
    dense_looked_up_ = false;
  }
  const bool renamed = look.caption != look_.caption;
  look_ = std::move(look);
  repaint_pending_ = true;
  update();
  // A screen reader follows a caption that changes, such as a counter.
  if (renamed && QAccessible::isActive()) {
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

void PaintedPeer::SetCaption(Look& look, TColor text_colour, int flags) const {
  const TControl& control = *Control();
  look.caption = Text(control.Caption());
  look.font = MapFont(control.Font());
  look.text_color = MapColor(text_colour, backend_);
  look.text_flags = flags;
}

void PaintedPeer::paintEvent(QPaintEvent*) {
  repaint_pending_ = false;
  QPainter painter(this);
  if (look_.filled) painter.fillRect(rect(), look_.fill);
  // On a display of more than one pixel per logical pixel, the picture drawn
  // for that density: the same logical size, with detail at every pixel. A
  // window can move to such a display at any time, so it is looked up here.
  const bool dense_display = painter.device()->devicePixelRatioF() > 1.0;
  if (dense_display && !image_.isNull() && !dense_looked_up_) {
    dense_looked_up_ = true;
    image_2x_ = ToQImage(DensePicture().get(), 2);
  }
  const bool dense = dense_display && !image_2x_.isNull();
  if (const QImage& image = dense ? image_2x_ : image_; !image.isNull()) painter.drawImage(0, 0, image);
  DrawEdge(painter, rect(), look_.outer_edge);
  DrawEdge(painter, rect().adjusted(1, 1, -1, -1), look_.inner_edge);
  if (!look_.caption.isEmpty()) {
    painter.setFont(look_.font);
    painter.setPen(look_.text_color);
    painter.drawText(rect(), look_.text_flags, look_.caption);
  }
}

}  // namespace toolkit::qt
