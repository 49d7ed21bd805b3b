// What the launcher, the reading pages and the exercise screen show on real
// widgets, and how they open and close.
#include <QFontMetrics>
#include <QTextBlock>
#include <QTextDocument>

#include "QtDesktop.h"

namespace {

// All the checks sit in one step. An ASSERT that fails there leaves just that lambda: Script has
// queued the closing step by then, so the program still ends and Run returns.
TEST(QtLauncher, ShowsItsColoursArtworkAndCaptions) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] {
        // A window never shown has no widgets.
        EXPECT_EQ(WidgetOf(Form1), nullptr);
        const QWidget* window = WidgetOf(Form2);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Зорвела"));
        EXPECT_EQ(window->windowType(), Qt::Window) << "the main window, with the taskbar entry, is no dialog";
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "a dialog frame cannot be resized";
        EXPECT_FALSE(window->windowIcon().isNull());
        const QImage image = Snapshot(Form2);
        // The points and rectangles below index this image directly, so it must have the client
        // area's size. On a screen with a pixel ratio of 2 the grab would be twice as wide and
        // high, and the test would stop here.
        ASSERT_EQ(image.size(), QSize(Form2->ClientWidth(), Form2->ClientHeight()));
        const Rgb window_colour{75, 70, 66};
        EXPECT_TRUE(ColourAt(image, {745, 300}, window_colour)) << "the window beside the text box";
        EXPECT_TRUE(ColourAt(image, {730, 478}, window_colour)) << "the text box's background";
        // The tolerance of 2 applies to each channel: red 61 to 65, green 57 to 61, blue 54 to 58.
        // The window colour 75, 70, 66 lies outside it, so the strip cannot pass for plain window
        // background.
        EXPECT_TRUE(ColourAt(image, {46, 20}, {63, 59, 56}, 2)) << "the header strip left of the title";

        // The title label fills its rectangle with the header's shade around
        // its white letters.
        const QRect title = RectOf(Form2->Label1);
        ASSERT_GT(title.width(), 20);
        const int shade = CountPixels(image, title, [](QColor c) {
          return std::abs(c.red() - 63) <= 2 && std::abs(c.green() - 59) <= 2 && std::abs(c.blue() - 56) <= 2;
        });
        // Lightness is the mean of the largest and smallest channel. The header shade gives about
        // 59, far under 200, so the two counts cannot share a pixel.
        const int white = CountPixels(image, title, [](QColor c) { return c.lightness() > 200; });
        // More than half of the rectangle must be shade: a label of 200 x 30 would need over 3000
        // such pixels. Letters and their smoothed edges may take the rest.
        EXPECT_GT(shade, title.width() * title.height() / 2);
        EXPECT_GT(white, 10);

        // Smoothed letter edges blend with the background and can miss these limits, so a handful
        // of fully red pixels is enough.
        const int red = CountPixels(image, RectOf(Form2->SpeedButton10),
                                    [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; });
        EXPECT_GT(red, 10) << "the red bold Старт caption";
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

TEST(QtLauncher, TextBoxHasTheFocusAndCanBeCopiedButNotChanged) {
  Script script;
  // Before the window is up, both the text box and the focus widget can be null, and two nulls
  // compare equal. Testing MemoWidget() first keeps the wait from ending then.
  script.WaitUntil("the text box has the keyboard focus",
                   [] { return MemoWidget() && QApplication::focusWidget() == MemoWidget(); })
      .Do([] {
        QTextEdit* memo = MemoWidget();
        EXPECT_EQ(memo->toPlainText(), MemoText());
        EXPECT_EQ(memo->textCursor().position(), 0) << "the text box opens at its top";

        // In an editable box these keys would not cancel out: with the cursor at the top of "Xyz"
        // they would leave "abcyz", as Delete takes the X and Backspace the new line.
        QTest::keyClicks(memo, "abc");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClick(memo, Qt::Key_Delete);
        QTest::keyClick(memo, Qt::Key_Backspace);
        // Gives both paste shortcuts something to insert. It also replaces whatever the clipboard
        // held, so the comparison after Ctrl+C can succeed only if the copy took place.
        QApplication::clipboard()->setText(QStringLiteral("вставка"));
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(memo->toPlainText(), MemoText());

        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), MemoText());
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// Runs the whole program once per window: open it from the launcher, try to edit, copy, close it,
// then close the launcher. The launcher is closed only after it is active again, when the page has
// given control back.
TEST(QtReadingPages, TextCanBeSelectedAndCopiedButNotChangedAndHasNoScrollBars) {
  // The instructions page has the longest text; the About window the shortest.
  struct Window {
    const char* name;
    // A member pointer, applied to Form2 when the click step runs. The table is filled before Run
    // starts the program, so it holds no button address.
    TSpeedButton* TForm2::*button;
    // Functions rather than pointers, so that the form and memo globals are read while the steps
    // run and not when the table is built.
    std::function<TForm*()> form;
    std::function<TMemo*()> memo;
  };
  const Window windows[] = {
      {"instructions page", &TForm2::SpeedButton7, [] { return static_cast<TForm*>(FormInstrukcia); },
       [] { return FormInstrukcia->Memo1; }},
      {"course page 1", &TForm2::SpeedButton1, [] { return static_cast<TForm*>(FormKurs1); },
       [] { return FormKurs1->Memo1; }},
      {"About window", &TForm2::SpeedButton9, [] { return static_cast<TForm*>(FormAbout); },
       [] { return FormAbout->Memo1; }},
  };
  for (const Window& w : windows) {
    // Run executes the steps inside this scope, so a failure in any of them is reported with the
    // window's name. For the same reason the steps may capture w by reference.
    SCOPED_TRACE(w.name);
    Script script;
    script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
        .Do([&] { Click(Form2->*w.button); })
        .WaitUntil("the text has the keyboard focus",
                   [&] {
                     // qobject_cast passes null through, so a memo without a widget yet keeps the
                     // wait going.
                     auto* memo = qobject_cast<QTextEdit*>(WidgetOf(w.memo()));
                     return w.form()->Visible() && memo && QApplication::focusWidget() == memo;
                   })
        .Do([&] {
          auto* memo = qobject_cast<QTextEdit*>(WidgetOf(w.memo()));
          QStringList lines;
          for (const std::string& line : w.memo()->Lines()) lines << QString::fromStdString(line);
          const QString text = lines.join(QLatin1Char('\n'));
          EXPECT_EQ(memo->toPlainText(), text);
          EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
          EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
          // Checked besides the policies, since those are settings and this is what the reader
          // sees.
          EXPECT_FALSE(memo->verticalScrollBar()->isVisible());
          QTest::keyClicks(memo, "xyz");
          QTest::keyClick(memo, Qt::Key_Delete);
          QApplication::clipboard()->setText(QStringLiteral("вставка"));
          QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
          EXPECT_EQ(memo->toPlainText(), text);
          // Keyboard selection of the first line, then everything.
          QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
          QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
          // Shift+End selects from the cursor to the end of the displayed line. This equals the
          // first entry of Lines because the cursor is still at the top and that line is not
          // wrapped.
          EXPECT_EQ(QApplication::clipboard()->text(), lines.front());
          QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
          QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
          EXPECT_EQ(QApplication::clipboard()->text(), text);
        })
        .Do([&] { CloseWindow(w.form()); })
        .WaitUntil("the launcher is active again", [] { return Form2->Active(); })
        .Do([] { CloseWindow(Form2); });
    EXPECT_EQ(script.Run(), 0);
  }
}

// Follows the modal screen through its life: it opens over a disabled launcher, covers the
// display, and on closing drops its widgets and enables the launcher again.
TEST(QtExerciseScreen, CoversTheScreenAndClosesBackToTheLauncher) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] { Click(Form2->SpeedButton10); })
      .WaitUntil("the exercise screen shows", [] { return Shown(Form1); })
      .Do([] {
        const QWidget* window = WidgetOf(Form1);
        EXPECT_EQ(window->geometry(), QGuiApplication::primaryScreen()->geometry());
        EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        const QImage image = Snapshot(Form1);
        const Rgb bar{14, 14, 14};
        EXPECT_TRUE(ColourAt(image, {20, 20}, bar)) << "top bar";
        // Measured from the panel's own top, so the point moves with the panel if the bar above it
        // changes height.
        EXPECT_TRUE(ColourAt(image, {150, Form1->PanelLeft->Top() + 400}, bar)) << "lesson bar";
        // CentreOf goes through client origins, so the point is right in the form's image even for
        // a panel nested in another control.
        EXPECT_TRUE(ColourAt(image, CentreOf(Form1->Panel5), {0, 0, 0})) << "stage";
        // The launcher waits under the modal screen.
        EXPECT_FALSE(WidgetOf(Form2)->isEnabled());
      })
      .Do([] { Click(Form1->SpeedButton1); })
      .WaitUntil("the launcher is back", [] { return WidgetOf(Form2)->isEnabled(); })
      .Do([] {
        // The form object outlives its window: it can still be asked whether it is visible after
        // its widgets are gone.
        EXPECT_FALSE(Form1->Visible());
        EXPECT_EQ(WidgetOf(Form1), nullptr) << "a closed window gives up its widgets";
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// A handler's changes show together once it has returned, never halfway.

}  // namespace

// A text box given a new face while it shows sets its lines in that face, one
// font height apart, and keeps its text and what the reader selected: a new
// face is not a new text.
TEST(QtReadingPages, ATextBoxInANewFaceKeepsItsTextAndSelection) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] { Click(Form2->SpeedButton9); })
      .WaitUntil("the text has the keyboard focus",
                 [] {
                   auto* memo = qobject_cast<QTextEdit*>(WidgetOf(FormAbout->Memo1));
                   return FormAbout->Visible() && memo && QApplication::focusWidget() == memo;
                 })
      .Do([] {
        // The same widget pointer is used before and after the change, so the new face has to be
        // applied to the existing text box and not to a replacement.
        auto* memo = qobject_cast<QTextEdit*>(WidgetOf(FormAbout->Memo1));
        const QString text = memo->toPlainText();
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        const int selected = memo->textCursor().selectedText().size();
        // Without a selection the last comparison would be 0 with 0 and prove nothing.
        ASSERT_GT(selected, 0);
        // The checks follow without a wait, so the change must have reached the widget by the time
        // Dispatch returns. A negative height gives the character size in pixels, hence the 23
        // expected next.
        Application->Dispatch([] { FormAbout->Memo1->Font().SetHeight(-23); });
        // QFontInfo describes the font really in use, where QFont would just repeat the request.
        EXPECT_EQ(QFontInfo(memo->font()).pixelSize(), 23);
        // The last block is looked at because a format set at the cursor or on the first line
        // alone would not reach it.
        const QTextBlockFormat line = memo->document()->lastBlock().blockFormat();
        EXPECT_EQ(line.lineHeightType(), QTextBlockFormat::FixedHeight);
        EXPECT_EQ(line.lineHeight(), QFontMetrics(memo->font()).height());
        EXPECT_EQ(memo->toPlainText(), text);
        EXPECT_EQ(memo->textCursor().selectedText().size(), selected);
      })
      .Do([] { CloseWindow(FormAbout); })
      .WaitUntil("the launcher is active again", [] { return Form2->Active(); })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}
