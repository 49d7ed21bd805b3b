// A window: its frame, title and place, and its close box, which asks the
// form to close.
#include <QCloseEvent>
#include <QKeyEvent>

#include "FontMapping.h"
#include "Forms.h"
#include "Peer.h"

namespace toolkit::qt {

namespace {

Qt::WindowFlags WindowFlagsFor(TFormBorderStyle style) {
  switch (style) {
    case TFormBorderStyle::bsNone: return Qt::Window | Qt::FramelessWindowHint;
    case TFormBorderStyle::bsDialog:
      return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    case TFormBorderStyle::bsSingle:
      return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    case TFormBorderStyle::bsSizeable: break;
  }
  return Qt::Window;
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

class FormPeer : public PaintedPeer {
 public:
  FormPeer(TForm* form, QWidget*, Backend& backend) : PaintedPeer(form, nullptr, backend), form_(*form) {}

 protected:
  void MirrorPlacement() override {
    if (applied_style_ != form_.BorderStyle()) {
      applied_style_ = form_.BorderStyle();
      const bool was_visible = isVisible();
      setWindowFlags(WindowFlagsFor(form_.BorderStyle()));
      if (was_visible) show();
    }
    setWindowTitle(Text(form_.Caption()));
    const TPoint origin = form_.ClientOrigin();
    const QRect bounds(origin.X, origin.Y, form_.ClientWidth(), form_.ClientHeight());
    if (applied_geometry_ != bounds) {
      applied_geometry_ = bounds;
      // The class library hears of no resizing, so the user cannot resize.
      setFixedSize(bounds.size());
      setGeometry(bounds);
    }
    // The backend shows and hides windows once everything on them is in place.
  }

  void MirrorLook() override {
    Look look;
    look.fill = MapColor(form_.Color(), backend_);
    SetLook(look);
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

  void closeEvent(QCloseEvent* event) override {
    // The window stays; the form decides whether to close, and hides it.
    event->ignore();
    BackendClient* client = backend_.Client();
    if (client && Control()) client->CloseRequested(&form_);
  }

 private:
  TForm& form_;
  std::optional<TFormBorderStyle> applied_style_;
};

const PeerRegistration<TForm, FormPeer> kFormPeer;

}  // namespace

}  // namespace toolkit::qt
