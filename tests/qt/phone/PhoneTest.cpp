// The real program on Qt widgets on a phone's display: the offscreen
// platform's screen of 360 x 720 logical pixels at a pixel ratio of 2 (its
// configuration file, from the test's command), and a touch screen as Qt
// knows one. Its own program, as the display is decided once, when the
// application object is made.
#include <qpa/qwindowsysteminterface.h>

#include <memory>
#include <optional>

#include "Dialogs.h"
#include "ExtCtrls.h"
#include "FormFactor.h"
#include "QtDesktop.h"
#include "Unit_kurs1.h"

namespace {

using toolkit::FormFactor;

QPushButton* CloseControlOf(const TForm* form) {
  for (QPushButton* button : WidgetOf(form)->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
    if (button->accessibleName() == QStringLiteral("Закрыть")) return button;
  return nullptr;
}

// Where a control shows in its window: below the bar, as its page scrolled it.
QRect OnScreen(const TControl* control) {
  const QWidget* widget = WidgetOf(control);
  return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

// A point of the launcher's introduction, in its window.
QPoint IntroductionPoint() { return MemoWidget()->mapTo(WidgetOf(Form2), QPoint(40, 40)); }

TEST(QtPhone, NarrowTouchDisplayShowsThePhoneViewsUnderAPhonesBar) {
  // Made before the program decides its display; the test owns it.
  const std::unique_ptr<QPointingDevice> touch_device(QTest::createTouchDevice());
  QPointingDevice* const touch = touch_device.get();
  TScrollBox* page = nullptr;
  std::optional<QTest::QTouchEventSequence> finger;
  QPoint start;
  TModalResult answer = mrNone;
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([&page] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_EQ(screen->geometry(), QRect(0, 0, 360, 720)) << "not the phone's display the test asks for";
        EXPECT_EQ(screen->devicePixelRatio(), 2);
        EXPECT_TRUE(Screen->Phone());
        EXPECT_EQ(Form2->View(), FormFactor::kPhone);
        QWidget* window = WidgetOf(Form2);
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::FramelessWindowHint)) << "a desktop's frame on a phone";
        EXPECT_TRUE(window->windowState().testFlag(Qt::WindowFullScreen)) << "the window does not cover the screen";
        // Its bar: the close control at its right end, a finger's size; the
        // controls below it.
        const QPushButton* close = CloseControlOf(Form2);
        ASSERT_NE(close, nullptr) << "no close control in the phone's bar";
        EXPECT_EQ(close->geometry(), QRect(360 - 48 - 4, 4, 48, 48));
        page = dynamic_cast<TScrollBox*>(Form2->FindComponent("PagePhone"));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(WidgetOf(page)->geometry(), RectOf(page).translated(0, 56));
        EXPECT_GT(page->ScrollRange(), 0) << "the launcher's page fits the screen: nothing to scroll";
        EXPECT_EQ(page->ScrollPosition(), 0);
      })
      .Do([&page] {
        // Two notches of the wheel over the introduction, a text box that has
        // nothing to scroll itself: its page scrolls down 120 px. The wheel
        // comes as the window system's, which goes on to the widgets under
        // the one it is over.
        ASSERT_NE(page, nullptr);
        QWidget* memo = MemoWidget();
        ASSERT_NE(memo, nullptr);
        QWidget* window = WidgetOf(Form2);
        const QPoint at = memo->mapTo(window, QPoint(20, 20));
        QWindowSystemInterface::handleWheelEvent(window->windowHandle(), at, window->mapToGlobal(at), QPoint(),
                                                 QPoint(0, -240));
        QWindowSystemInterface::flushWindowSystemEvents();
        EXPECT_EQ(page->ScrollPosition(), 120);
      })
      .WaitUntil("the scrolled page is shown", [&page] {
        return page && WidgetOf(Form2->Memo1)->geometry().top() == RectOf(Form2->Memo1).top();
      })
      // A finger dragged up 100 px over the introduction takes the page
      // with it; it presses nothing. One touch event a step, handled before
      // the next.
      .Do([&finger, &start, touch] {
        start = IntroductionPoint();
        finger.emplace(QTest::touchEvent(WidgetOf(Form2)->windowHandle(), touch));
        finger->press(0, start).commit(false);
      })
      .Do([&finger, &start] { finger->move(0, start - QPoint(0, 40)).commit(false); })
      .Do([&finger, &start] { finger->move(0, start - QPoint(0, 100)).commit(false); })
      .Do([&finger, &start] { finger->release(0, start - QPoint(0, 100)).commit(false); })
      .Do([&page] {
        EXPECT_EQ(page->ScrollPosition(), 220);
        EXPECT_FALSE(Shown(Form1)) << "a drag pressed something";
        // Scrolled until the first lesson's page button is in the screen's
        // middle, a tap on it opens its page.
        page->ScrollBy(OnScreen(Form2->SpeedButton1).top() - 300);
        Application->Dispatch([] {});
      })
      .Do([&finger, touch] {
        finger.emplace(QTest::touchEvent(WidgetOf(Form2)->windowHandle(), touch));
        finger->press(0, OnScreen(Form2->SpeedButton1).center()).commit(false);
      })
      .Do([&finger] { finger->release(0, OnScreen(Form2->SpeedButton1).center()).commit(false); })
      .WaitUntil("the page shows", [] { return Shown(FormKurs1); })
      .Do([] {
        EXPECT_EQ(FormKurs1->View(), FormFactor::kPhone);
        QPushButton* close = CloseControlOf(FormKurs1);
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
      })
      .WaitUntil("the page closes", [] { return !Shown(FormKurs1); })
      .Do([&answer] {
        Application->Dispatch([&answer] {
          answer = MessageDlg("Запустить занятие №1", TMsgDlgType::mtConfirmation, mbYes | mbNo, 0);
        });
      })
      .WaitUntil("a message box opens",
                 [] {
                   const QWidget* w = QApplication::activeModalWidget();
                   return w && w->objectName() == "MessageBox" && w->isVisible();
                 })
      .Do([&finger, touch] {
        // A phone's alert: its text 16 px and more, its buttons a finger's
        // target, within the screen; a tap answers it.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_GE(QFontInfo(box->font()).pixelSize(), 16);
        const QList<QAbstractButton*> buttons = box->buttons();
        ASSERT_EQ(buttons.size(), 2);
        for (const QAbstractButton* button : buttons) {
          EXPECT_GE(button->height(), 48) << button->text().toStdString();
          EXPECT_GE(button->width(), 48) << button->text().toStdString();
        }
        EXPECT_LE(box->frameGeometry().width(), 360);
        QAbstractButton* no = buttons[0]->text() == "&No" ? buttons[0] : buttons[1];
        finger.emplace(QTest::touchEvent(box->windowHandle(), touch));
        finger->press(0, no->mapTo(box, no->rect().center())).commit(false);
      })
      .Do([&finger] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QAbstractButton* no = box->buttons()[0]->text() == "&No" ? box->buttons()[0] : box->buttons()[1];
        finger->release(0, no->mapTo(box, no->rect().center())).commit(false);
      })
      .WaitUntil("the box closes", [] { return QApplication::activeModalWidget() == nullptr; })
      .Do([&answer] {
        EXPECT_EQ(answer, mrNo);
      })
      .Do([] {
        // The bar's close control closes the launcher, and so the program.
        QPushButton* close = CloseControlOf(Form2);
        ASSERT_NE(close, nullptr);
        QTest::mouseClick(close, Qt::LeftButton);
      });
  EXPECT_EQ(script.Run(), 0);
}

}  // namespace
