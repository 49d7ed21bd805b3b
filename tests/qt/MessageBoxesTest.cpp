// Message boxes on real widgets.
#include "QtDesktop.h"

namespace {

// Opens five message boxes in turn in the running program, four through MessageDlg and one through
// ShowMessage, and answers each with a simulated key, click or close. A case pairs the call that
// opens a box with the look expected of it, the input that answers it and the result the call must
// return. For each case the script opens the box, waits until it is the active modal widget,
// checks and answers it, waits until it is gone and then compares the result. The launcher must be
// disabled while a box is up and enabled again afterwards.
TEST(QtMessageBoxes, ShowTheRequestAndAnswerWithTheButtonPressed) {
  struct Case {
    const char* what;
    std::function<TModalResult()> open;
    QMessageBox::Icon icon;
    QString title;
    QStringList buttons;  // left to right
    QString default_button;
    std::function<void(QMessageBox*)> answer;
    TModalResult expected;
  };
  const auto confirm = [] { return MessageDlg("Запустить занятие №1", TMsgDlgType::mtConfirmation, mbYes | mbNo, 0); };
  // The key is copied into the returned lambda, which runs long after press has returned.
  const auto press = [](int key) { return [key](QMessageBox* box) { QTest::keyClick(box, Qt::Key(key)); }; };
  const Case cases[] = {
      {"Return presses the default button", confirm, QMessageBox::Question, "Confirm", {"&Yes", "&No"}, "&Yes",
       press(Qt::Key_Return), mrYes},
      {"Escape answers No", confirm, QMessageBox::Question, "Confirm", {"&Yes", "&No"}, "&Yes",
       press(Qt::Key_Escape), mrNo},
      {"the close box answers Cancel",
       [] { return MessageDlg("?", TMsgDlgType::mtWarning, mbYes | mbNo | mbCancel, 0); }, QMessageBox::Warning,
       "Warning", {"&Yes", "&No", "Cancel"}, "&Yes", [](QMessageBox* box) { box->close(); }, mrCancel},
      {"a click on a button answers with it",
       [] { return MessageDlg("Приготовьтесь!!!!!", TMsgDlgType::mtInformation, mbOK, 0); },
       QMessageBox::Information, "Information", {"OK"}, "OK",
       [](QMessageBox* box) { QTest::mouseClick(box->buttons().front(), Qt::LeftButton); }, mrOk},
      {"a plain message has no icon and the program's title",
       [] {
         // ShowMessage's own result is not looked at; the mrOk returned below shows only that the
         // call came back after Escape.
         ShowMessage("Занятие окончено.");
         return mrOk;
       },
       QMessageBox::NoIcon, "qt_tests", {"OK"}, "OK", press(Qt::Key_Escape), mrOk},
  };

  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); });
  TModalResult result = mrNone;
  for (const Case& c : cases) {
    script
        .Do([&c, &result] {
          // Cleared so that an earlier answer cannot pass for this one: the last two cases both
          // expect mrOk.
          result = mrNone;
          // The assignment happens only when open() returns, that is once the box has been
          // answered, so the steps that find and answer the box run before it.
          Application->Dispatch([&c, &result] { result = c.open(); });
        })
        .WaitUntil("a message box opens",
                   [] {
                     const QWidget* w = QApplication::activeModalWidget();
                     return w && w->objectName() == "MessageBox" && w->isVisible();
                   })
        .Do([&c] {
          SCOPED_TRACE(c.what);
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          ASSERT_NE(box, nullptr);
          EXPECT_EQ(box->icon(), c.icon);
          EXPECT_EQ(box->windowTitle(), c.title);
          EXPECT_FALSE(WidgetOf(Form2)->isEnabled()) << "the program's windows wait for the box";
          QList<QAbstractButton*> buttons = box->buttons();
          // buttons() does not promise the order on the screen, so the buttons are sorted by their
          // global x before the captions are compared.
          std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
          });
          QStringList captions;
          for (const QAbstractButton* b : buttons) captions << b->text();
          EXPECT_EQ(captions, c.buttons);
          ASSERT_NE(box->defaultButton(), nullptr);
          EXPECT_EQ(box->defaultButton()->text(), c.default_button);
          // Answered last, since the input closes the box that the checks above read.
          c.answer(box);
        })
        .WaitUntil("the box closes", [] { return QApplication::activeModalWidget() == nullptr; })
        .Do([&c, &result] {
          SCOPED_TRACE(c.what);
          EXPECT_EQ(result, c.expected);
          EXPECT_TRUE(WidgetOf(Form2)->isEnabled());
        });
  }
  script.Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// The lesson timers run at 1 ms, through the monotonic wake-up rather than
// Qt's millisecond timers, and keep running inside nested loops, also one
// opened by a tick.

}  // namespace
