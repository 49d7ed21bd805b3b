// A window: its frame, title and place, and its close box, which asks the
// form to close.
#include <QCloseEvent>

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
