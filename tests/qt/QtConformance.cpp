// The Qt backend for the tests every backend passes alike.
#include <QPointer>
#include <qpa/qplatformwindow.h>

#include "Desktop.h"
#include "QtDesktop.h"

namespace {

// The form whose window is `window`, if any.
const TForm* FormOfWindow(const QWindow* window) {
  // A window without an owner arrives here as null and gives null back.
  if (!window || !Application) return nullptr;
  for (const TForm* form : Application->Forms())
    if (QWidget* w = WidgetOf(form); w && w->windowHandle() == window) return form;
  return nullptr;
}

// The window system's window of a form: where it really is.
QPlatformWindow* PlatformWindowOf(const TForm* form) {
  QWidget* widget = WidgetOf(form);
  return widget && widget->windowHandle() ? widget->windowHandle()->handle() : nullptr;
}

class QtConformanceDesktop : public conformance::Desktop {
 public:
  const char* Name() const override { return "Qt"; }

  // Hands the shared steps to the same Script the Qt tests use.
  int Run(std::vector<conformance::Step> steps) override { return conformance::RunSteps<Script>(std::move(steps)); }

  void Click(TControl* control) override { ::Click(control); }
  void CloseWindow(TForm* form) override { ::CloseWindow(form); }
  // Given to the window as the mouse gives it: Qt sends the moves and the
  // release to the widget that had the press.
  void PressAndRelease(TControl* pressed, TControl* released_over) override {
    QWidget* w = WidgetOf(pressed);
    ASSERT_NE(w, nullptr);
    QWidget* window = w->window();
    const QPoint off_window = w->mapFrom(window, QPoint(window->width() + 40, window->height() + 40));
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    QTest::mouseMove(w, off_window);
    QPoint release = off_window;
    if (released_over) {
      QWidget* over = WidgetOf(released_over);
      ASSERT_NE(over, nullptr);
      release = w->mapFromGlobal(over->mapToGlobal(over->rect().center()));
      QTest::mouseMove(w, release);
    }
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, release);
  }
  // The frames are the window manager's.
  void PressCloseBoxAndReleaseOff(TForm*) override {}
  void PressMessageBoxCloseBoxAndReleaseOff() override {}
  void Busy(int ms) override { conformance::SpinFor(ms); }
  // The window system moves the window itself, as a window manager does at
  // the end of a drag, and tells Qt from its queue as it tells of any move.
  bool MoveWindowByUser(TForm* form, TPoint left_top) override {
    QPlatformWindow* window = PlatformWindowOf(form);
    if (!window) return false;
    const auto frame = form->Frame();
    const QPoint client = QPoint(left_top.X + frame.left, left_top.Y + frame.top) + backend->PrimaryOrigin();
    window->setGeometry(QRect(client, window->geometry().size()));
    return true;
  }
  TPoint WindowPlace(const TForm* form) override {
    const QPlatformWindow* window = PlatformWindowOf(form);
    if (!window) return {};
    const auto frame = form->Frame();
    const QPoint client = window->geometry().topLeft() - backend->PrimaryOrigin();
    return {client.x() - frame.left, client.y() - frame.top};
  }
  // To the widget with Qt's focus in the active form's window (its text),
  // else to that window, as the keyboard gives them.
  void PressKeys(const std::vector<Key>& keys) override {
    for (const Key& k : keys) {
      QWidget* window = Application->ActiveForm() ? WidgetOf(Application->ActiveForm()) : nullptr;
      ASSERT_NE(window, nullptr) << "no active window to type into";
      QWidget* focused = QApplication::focusWidget();
      QWidget* target = focused && focused->window() == window->window() ? focused : window;
      // Qt gives Shift+Tab as Backtab.
      const Qt::Key key = k.key == VK_TAB ? (k.shift ? Qt::Key_Backtab : Qt::Key_Tab)
                          : k.key == VK_RETURN ? Qt::Key_Return
                          : k.key == VK_SPACE  ? Qt::Key_Space
                                               : Qt::Key_Escape;
      QTest::keyClick(target, key, k.shift ? Qt::ShiftModifier : Qt::NoModifier);
    }
  }

  void AnswerNextMessageBox(std::string caption, std::function<void()> while_open,
                            std::function<bool()> answer_when) override {
    // Looks every 5 ms until a message box is the active modal window, then runs `while_open` once
    // and starts the clock for the answer.
    QTimer::singleShot(5, [this, caption, while_open, answer_when] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        AnswerNextMessageBox(caption, while_open, answer_when);
        return;
      }
      while_open();
      QElapsedTimer open;
      open.start();
      Answer(box, caption, answer_when, open);
    });
  }

  bool WindowEnabled(const TForm* form) override {
    const QWidget* window = WidgetOf(form);
    return window && window->isEnabled();
  }
  const TForm* WindowOwner(const TForm* form) override {
    const QWidget* window = WidgetOf(form);
    // A widget has no window handle until its native window exists.
    if (!window || !window->windowHandle()) return nullptr;
    return FormOfWindow(window->windowHandle()->transientParent());
  }
  bool HoldsWindow(const TForm* form) override { return WidgetOf(form) != nullptr; }

 private:
  static constexpr qint64 kPatienceMs = 10000;

  // Presses the box's button once `answer_when` holds, asking again from the
  // box's own loop until then.
  static void Answer(QPointer<QMessageBox> box, std::string caption, std::function<bool()> answer_when,
                     QElapsedTimer open) {
    // The QPointer turns null when the box is destroyed between two attempts.
    if (!box) return;
    if (answer_when && !answer_when()) {
      if (open.elapsed() <= kPatienceMs) {
        // The clock is copied along with its start time, so the limit covers all attempts
        // together.
        QTimer::singleShot(1, [box, caption, answer_when, open] { Answer(box, caption, answer_when, open); });
        return;
      }
      // The box is still answered after this, so the program does not hang in its loop.
      ADD_FAILURE() << "gave up waiting to answer the message box";
    }
    // An empty caption stands for the close box.
    if (caption.empty()) {
      box->close();
      return;
    }
    for (QAbstractButton* button : box->buttons())
      if (button->text() == QString::fromStdString(caption)) {
        button->click();
        return;
      }
    ADD_FAILURE() << "the box has no button " << caption;
    // Closed all the same, to let the run end.
    box->close();
  }
};

}  // namespace

conformance::Desktop& TheDesktop() {
  // Created on the first call and shared by all later ones.
  static QtConformanceDesktop desktop;
  return desktop;
}
