// A window: its frame, title and place, and its close box, which asks the
// form to close; on a phone, a bar of the class library's own in place of
// the frame, and the finger.
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTouchEvent>
#include <QWheelEvent>
#include <cstdlib>

#include "Forms.h"
#include "Peer.h"
#include "QtBackend.h"
#include "WindowFrame.h"

namespace toolkit::qt {

namespace {

// A modal window is a dialog of the window it blocks: window managers keep it
// above that window and give it no taskbar entry of its own. Any other window
// is a top-level window of its own.
Qt::WindowFlags WindowFlagsFor(TFormBorderStyle style, bool modal, bool phone) {
  const Qt::WindowFlags type = modal ? Qt::Dialog : Qt::Window;
  // On a phone the window draws its own bar (FormPeer::PhoneFramed).
  if (phone) return type | Qt::FramelessWindowHint;
  switch (style) {
    case TFormBorderStyle::bsNone: return type | Qt::FramelessWindowHint;
    case TFormBorderStyle::bsDialog:
      return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case TFormBorderStyle::bsSingle:
      return type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    case TFormBorderStyle::bsSizeable: break;
  }
  return type;
}

// Whether a window with these client bounds, in the window system's
// coordinates, covers the whole primary screen.
bool CoversPrimaryScreen(const QRect& bounds) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen && bounds == screen->geometry();
}

// The key's virtual-key code, or 0 for a key the class library has no name
// for.
TKey KeyOf(const QKeyEvent& event) {
  const int key = event.key();
  switch (key) {
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Space: return VK_SPACE;
    default: break;
  }
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return static_cast<TKey>(key);
  return 0;
}

TShiftState ShiftOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  return (modifiers & Qt::ShiftModifier ? ssShift : 0u) | (modifiers & Qt::AltModifier ? ssAlt : 0u) |
         (modifiers & Qt::ControlModifier ? ssCtrl : 0u);
}

// The close control of a phone's title bar. The bar draws it (TWindowFrame);
// the button takes the finger, the mouse and a screen reader's press.
class PhoneCloseControl : public QPushButton {
 public:
  explicit PhoneCloseControl(QWidget* window) : QPushButton(window) {
    setFocusPolicy(Qt::NoFocus);
    setFlat(true);
    setAccessibleName(QStringLiteral("Закрыть"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

class FormPeer : public PaintedPeer {
 public:
  FormPeer(TForm* form, toolkit::Peer*, QtBackend& backend) : PaintedPeer(form, nullptr, backend), form_(*form) {
    // On a phone the window takes the finger itself (Touch).
    if (form_.View() == FormFactor::kPhone) setAttribute(Qt::WA_AcceptTouchEvents);
  }

  QAccessible::Role AccessibleRole() const override {
    return windowType() == Qt::Dialog ? QAccessible::Dialog : QAccessible::Window;
  }

  void ShowWindow(bool shown) override {
    if (!shown) {
      hide();
      return;
    }
    if (!isVisible()) {
      setWindowModality(form_.Modal() ? Qt::ApplicationModal : Qt::NonModal);
      qt_.StayWith(this, form_.Modal() ? form_.ModalOwner() : nullptr);
    }
    show();
  }

  bool Activate() override {
    if (!isVisible()) return false;
    raise();
    activateWindow();
    if (TWinControl* focused = form_.ActiveControl())
      if (QWidget* w = qt_.WidgetFor(focused)) w->setFocus(Qt::ActiveWindowFocusReason);
    return true;
  }

  void Withdraw() override { hide(); }

 protected:
  void MirrorText() override {
    PaintedPeer::MirrorText();
    setWindowTitle(Text(form_.Caption()));
  }
  // The window shows and hides with ShowWindow.
  void MirrorVisibility() override {}
  // New flags make the window anew, which hides it.
  void MirrorKind() override {
    const bool was_visible = isVisible();
    setWindowFlags(WindowFlagsFor(form_.BorderStyle(), form_.Modal(), PhoneFramed()));
    if (was_visible) show();
  }
  // The window's place, and the full screen.
  void MirrorPlacement() override {
    // The class library's 0,0 is the primary screen's corner. A phone's
    // window holds its bar above the client area.
    const TPoint origin = form_.ClientOrigin();
    const QPoint bar = ClientOrigin();
    const QRect bounds = QRect(origin.X - bar.x(), origin.Y - bar.y(), form_.ClientWidth() + bar.x(),
                               form_.ClientHeight() + bar.y())
                             .translated(qt_.PrimaryOrigin());
    if (PhoneFramed() && !close_control_) {
      close_control_ = new PhoneCloseControl(this);
      QObject::connect(close_control_, &QPushButton::pressed, this, [this] { update(BarRect()); });
      QObject::connect(close_control_, &QPushButton::released, this, [this] { update(BarRect()); });
      QObject::connect(close_control_, &QPushButton::clicked, this, [this] {
        BackendClient* client = backend_.Client();
        if (client && Control()) client->CloseRequested(&form_);
      });
      PlaceCloseControl();
    }
    // A borderless window over the whole screen asks the window system for
    // the full-screen state, so that no panel or dock covers it; the class
    // library still sees its bounds. So does a phone's window, which covers
    // the screen as a phone's own windows do.
    const bool full_screen =
        (form_.BorderStyle() == TFormBorderStyle::bsNone || PhoneFramed()) && CoversPrimaryScreen(bounds);
    // The window is in its place before it asks for the full screen: the
    // window system gives the full screen of the monitor the window is on.
    // Its size is not pinned there: the window system sizes a full screen to
    // its monitor, also when the monitor changes. A Wayland compositor sizes
    // it alone: a window in the full-screen state that made itself larger
    // than the compositor's size, as when the display grows, would end the
    // program's connection. weston keeps the size it gave when the output
    // changes, so the window asks again for the full screen of the output as
    // it is now.
    if (!(full_screen && windowState().testFlag(Qt::WindowFullScreen) && qt_.OnWayland()))
      Place(bounds, !full_screen);
    else
      qt_.AskFullScreenAgain(this);
    if (full_screen != windowState().testFlag(Qt::WindowFullScreen)) {
      setWindowState(windowState().setFlag(Qt::WindowFullScreen, full_screen));
      // Leaving the full screen puts back the geometry from before it.
      if (!full_screen) Place(bounds, true);
    }
    // The backend shows and hides windows once everything on them is in place.
  }

  // Keys no control of the window took come to the window.
  void keyPressEvent(QKeyEvent* event) override {
    const TKey key = KeyOf(*event);
    if (key == 0) {
      QWidget::keyPressEvent(event);
      return;
    }
    const TShiftState shift = ShiftOf(*event);
    Report([key, shift](TControl& c) { c.AsForm()->KeyDown(key, shift); });
  }

  QPoint ClientOrigin() const override { return PhoneFramed() ? QPoint(0, form_.Frame().top) : QPoint(); }

  void paintEvent(QPaintEvent* event) override {
    PaintedPeer::paintEvent(event);
    if (!PhoneFramed()) return;
    QPainter painter(this);
    QtCanvas canvas(painter, backend_, bar_cache_);
    const TWindowFrame frame{.extents = form_.Frame(),
                             .title = form_.Caption(),
                             .active = isActiveWindow(),
                             .close_pressed = close_control_ && close_control_->isDown(),
                             .form_factor = FormFactor::kPhone};
    frame.Paint(canvas, {width(), height()});
  }

  void resizeEvent(QResizeEvent* event) override {
    PaintedPeer::resizeEvent(event);
    PlaceCloseControl();
  }

  // The window system moved the window: its user dragged it, or the window
  // manager placed it. The form takes the place, back in the class library's
  // coordinates as MirrorPlacement left them; a move of the program's own
  // (Place, and the window system's answer to it) finds the form there
  // already. A Wayland client is never told where its window is (the
  // compositor keeps that to itself): there is nothing to report. A window
  // in the full-screen state, or a phone's, which covers the screen, stands
  // where the window system puts it: the form keeps covering the screen.
  void moveEvent(QMoveEvent* event) override {
    PaintedPeer::moveEvent(event);
    if (!event->spontaneous() || !isVisible() || qt_.OnWayland() || PhoneFramed() ||
        (windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized)))
      return;
    BackendClient* client = backend_.Client();
    if (!client || !Control()) return;
    const QPoint origin = geometry().topLeft() - qt_.PrimaryOrigin() + ClientOrigin();
    const FrameExtents frame = form_.Frame();
    client->WindowMoved(&form_, {origin.x() - frame.left, origin.y() - frame.top});
  }

  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::ActivationChange && PhoneFramed()) update(BarRect());
    PaintedPeer::changeEvent(event);
  }

  // A wheel, or a touchpad's two fingers, scrolls the scroll box under it.
  void wheelEvent(QWheelEvent* event) override {
    const QPoint at = event->position().toPoint() - ClientOrigin();
    // A wheel's notch (120) is 60 pixels; a touchpad tells its pixels.
    const int dy = event->pixelDelta().isNull() ? -event->angleDelta().y() / 2 : -event->pixelDelta().y();
    BackendClient* client = backend_.Client();
    if (dy != 0 && client && Control() && client->ScrollRequested(&form_, {at.x(), at.y()}, dy))
      event->accept();
    else
      event->ignore();
  }

  bool event(QEvent* event) override {
    switch (event->type()) {
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TouchCancel:
        if (form_.View() != FormFactor::kPhone) break;
        Touch(*static_cast<QTouchEvent*>(event));
        return true;
      default: break;
    }
    return PaintedPeer::event(event);
  }

  void closeEvent(QCloseEvent* event) override {
    // The window stays; the form decides whether to close, and hides it.
    event->ignore();
    BackendClient* client = backend_.Client();
    if (client && Control()) client->CloseRequested(&form_);
  }

 private:
  // Client bounds in the window system's coordinates: told when they or the
  // display changed; Qt asks nothing of the window system for the geometry
  // the window already has.
  void Place(const QRect& bounds, bool pinned) {
    // The class library hears of no resizing, so the user cannot resize.
    if (pinned) {
      setFixedSize(bounds.size());
    } else {
      setMinimumSize(0, 0);
      setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    setGeometry(bounds);
  }

  // A framed window of a phone's view: it covers the screen, with the class
  // library's bar (a title and a close control a finger's size) in place of
  // the window system's frame, which is a desktop's.
  bool PhoneFramed() const {
    return form_.View() == FormFactor::kPhone && form_.BorderStyle() != TFormBorderStyle::bsNone;
  }
  QRect BarRect() const { return {0, 0, width(), ClientOrigin().y()}; }
  void PlaceCloseControl() {
    if (!close_control_) return;
    TWindowFrame frame;
    frame.extents = form_.Frame();
    frame.form_factor = FormFactor::kPhone;
    const TRect box = frame.CloseBox({width(), height()});
    close_control_->setGeometry(box.Left, box.Top, box.Width(), box.Height());
  }

  // A finger on a phone's window: a drag up or down scrolls the scroll box
  // it began on, following the finger; a touch that does not go as far as a
  // drag presses what it was on, as a click does.
  void Touch(QTouchEvent& event) {
    event.accept();
    if (event.points().isEmpty()) return;
    const QPoint at = event.points().first().position().toPoint();
    switch (event.type()) {
      case QEvent::TouchBegin:
        touch_start_ = touch_last_ = at;
        dragging_ = false;
        return;
      case QEvent::TouchUpdate: {
        if (!dragging_ && std::abs(at.y() - touch_start_.y()) >= QGuiApplication::styleHints()->startDragDistance())
          dragging_ = true;
        const int dy = touch_last_.y() - at.y();
        BackendClient* client = backend_.Client();
        if (dragging_ && dy != 0 && client && Control()) {
          const QPoint start = touch_start_ - ClientOrigin();
          client->ScrollRequested(&form_, {start.x(), start.y()}, dy);
          touch_last_ = at;
        }
        return;
      }
      case QEvent::TouchEnd:
        if (!dragging_) Tap(at);
        return;
      default: return;
    }
  }

  void Tap(QPoint at) {
    QWidget* target = childAt(at);
    if (!target) return;
    const QPoint local = target->mapFrom(this, at);
    const QPoint global = mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
  }

  TForm& form_;
  QPoint touch_start_;
  QPoint touch_last_;
  bool dragging_ = false;
  PhoneCloseControl* close_control_ = nullptr;  // a child: Qt deletes it with the window
  QtPaintCache bar_cache_;
};

const PeerRegistration<TForm, FormPeer> kFormPeer;

}  // namespace

}  // namespace toolkit::qt
