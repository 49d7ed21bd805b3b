// The real program on real Qt widgets, on the offscreen platform: what the
// windows show, how input reaches the toolkit, message boxes and timers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>

#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include <QScrollBar>
#include "Unit_about.h"
#include "Unit_instrukcia.h"
#include "Unit_kurs1.h"
#include "Dialogs.h"
#include "FontMapping.h"
#include "QtBackend.h"

namespace {

using toolkit::qt::QtBackend;

// QApplication exists once per process, so one backend serves every test.
QtBackend* backend = nullptr;

// A warning from Qt means a widget was misused; only the offscreen platform's
// notices about what it cannot do (raise a window, pass size hints to a window
// manager) and the test machine's missing runtime directory are expected.
void FailOnQtWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  // Debug and info messages pass in silence. Warnings and anything graver fail the running test,
  // unless they start with one of the expected prefixes.
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  if (message.startsWith(QLatin1String("This plugin does not support")) ||
      message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
    return;
  ADD_FAILURE() << "Qt warned: " << message.toStdString();
}

// Builds the one backend before the first test and deletes it after the last. The test bodies read
// it through the global pointer, so none of them may use it from a static initialiser.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // With overwrite at 0, a platform already set in the environment wins, which lets the tests
    // run on a visible display. It has to be set before the QApplication exists, because Qt picks
    // its platform plugin then.
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    // Installed before the backend is built, so warnings raised during start-up count as failures
    // too.
    qInstallMessageHandler(FailOnQtWarnings);
    backend = new QtBackend(argc_, argv_);
  }
  void TearDown() override {
    delete backend;
    // Cleared so that a late use meets null and not a deleted backend.
    backend = nullptr;
  }

 private:
  // Members and not locals of SetUp, because QApplication keeps references to argc and argv for as
  // long as it lives.
  int argc_ = 1;
  // Eight letters and the terminating null fill the nine bytes. The message box test expects this
  // same name as the title of a plain message.
  char arg0_[9] = "qt_tests";
  char* argv_[2] = {arg0_, nullptr};
};

// The variable is there for its initialiser, which registers the environment before the test run
// starts. GoogleTest takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const qt_environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Steps run from the program's own message loop, since RunProgram returns only
// when the launcher closes. Each step queues the next before it runs, so a
// step that opens a modal window has its successors run inside that window's
// loop.
class Script {
 public:
  // Adds a step that runs once. A step holds either an action or a condition, and Next tells them
  // apart by whether the condition is set. Returning the script lets calls be chained.
  Script& Do(std::function<void()> action) {
    steps_.push_back({std::move(action), nullptr, {}});
    return *this;
  }
  // Adds a step that holds back the later ones until the condition is true. The text completes the
  // failure message "gave up waiting until ...".
  Script& WaitUntil(std::string what, std::function<bool()> condition) {
    steps_.push_back({nullptr, std::move(condition), std::move(what)});
    return *this;
  }

  // Queues the first step, then blocks in the program until it ends and returns its exit code. The
  // steps are used up on the way, so a script serves one run.
  int Run() {
    // Each run gets a number of its own, and the second increment retires it. The first run has
    // number 1 and leaves the counter at 2, the next has number 3, so a timer left over from run 1
    // finds no match and does nothing.
    const int generation = ++generation_;
    Queue(generation, 0);
    const int result = RunProgram(*backend);
    ++generation_;
    // Catches a program that ended too early, before later steps could check anything.
    EXPECT_TRUE(steps_.empty()) << "the program ended with " << steps_.size() << " steps left";
    return result;
  }

 private:
  struct Step {
    std::function<void()> action;
    std::function<bool()> condition;
    std::string what;
  };
  // Limits each single wait, not the script as a whole, and is also the grace given to the program
  // to end after its last step.
  static constexpr int kPatienceMs = 10000;

  void Queue(int generation, int delay_ms) {
    QTimer::singleShot(delay_ms, [this, generation] {
      // The counter is static, so this comparison does not touch the script, which may be gone
      // when an old timer fires. Only a match leads on to a member call.
      if (generation == generation_) Next(generation);
    });
  }

  // Handles the front step. A condition that is still false stays at the front and is asked again
  // later; one that holds, or an action, is removed before the next step is queued.
  void Next(int generation) {
    if (steps_.empty()) {
      // Every step has run; the last one should have ended the program.
      QTimer::singleShot(kPatienceMs, [generation] {
        // The program ended in the meantime, which is the normal outcome.
        if (generation != generation_) return;
        ADD_FAILURE() << "the program still runs after the last step";
        Stop(generation);
      });
      return;
    }
    Step& step = steps_.front();
    if (step.condition) {
      if (!step.condition()) {
        // The clock starts at the first failed check, so time spent in earlier steps does not
        // count against this wait.
        if (!waiting_.isValid()) waiting_.start();
        if (waiting_.elapsed() > kPatienceMs) {
          ADD_FAILURE() << "gave up waiting until " << step.what;
          // With the steps dropped, Run does not report them as a second failure for the same
          // cause.
          steps_.clear();
          Stop(generation);
          return;
        }
        // Polls from the event loop every 5 ms instead of blocking, so the program can go on and
        // bring about what is awaited.
        Queue(generation, 5);
        return;
      }
      // Without this the next wait would inherit the old start time and could give up too soon.
      waiting_.invalidate();
      steps_.pop_front();
      Queue(generation, 0);
      return;
    }
    // Moved out first, because pop_front destroys the step while its action has yet to run.
    const std::function<void()> action = std::move(step.action);
    steps_.pop_front();
    // Must come before the action. An action that opens a message box does not return until the
    // box closes, and the step that closes it has to be queued already.
    Queue(generation, 0);
    action();
  }

  // Ends the program from wherever it is waiting.
  static void Stop(int generation) {
    // The repeated calls end here, once Run has moved the counter on or the application object is
    // gone.
    if (generation != generation_ || !Application) return;
    Application->Terminate();
    // Each round rejects at most the topmost modal dialog. With two boxes open, one inside the
    // other, the second goes in a later round, 10 ms or more after the first.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
    QTimer::singleShot(10, [generation] { Stop(generation); });
  }

  // Steps not yet finished, with the current one at the front.
  std::deque<Step> steps_;
  QElapsedTimer waiting_;
  // Shared by all scripts, so that numbers never repeat from one test to the next.
  static inline int generation_ = 0;
};

// Gives null for a control that has no widget at present, such as those of a form not yet shown or
// already closed.
QWidget* WidgetOf(const TControl* control) { return backend->WidgetFor(control); }

bool Shown(const TControl* control) {
  // Accepts a null control, so a wait can ask about a form before the program has created it.
  const QWidget* w = control ? WidgetOf(control) : nullptr;
  return w && w->isVisible();
}

// Renders the window with its children, with pixel (0,0) at the top left of the client area. The
// form must have a widget.
QImage Snapshot(const TForm* form) { return WidgetOf(form)->grab().toImage(); }

void Click(const TControl* control) {
  QWidget* w = WidgetOf(control);
  // A failed ASSERT leaves only this helper; the step that called it carries on.
  ASSERT_NE(w, nullptr);
  // Sends press and release straight to the widget, so no real pointer is involved.
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

void CloseWindow(const TForm* form) {
  QWidget* w = WidgetOf(form);
  ASSERT_NE(w, nullptr);
  // Takes the same path as the window's own close box. For the launcher this ends the program,
  // which is why scripts finish with it.
  w->close();
}

struct Rgb {
  int r, g, b;
};

::testing::AssertionResult ColourAt(const QImage& image, QPoint at, Rgb want, int tolerance = 0) {
  // The tolerance applies to each channel by itself: wanting red 63 with a tolerance of 2 accepts
  // 61 to 65. The default of 0 asks for the exact colour.
  const QColor c = image.pixelColor(at);
  if (std::abs(c.red() - want.r) <= tolerance && std::abs(c.green() - want.g) <= tolerance &&
      std::abs(c.blue() - want.b) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << at.x() << "," << at.y() << ") is (" << c.red() << ","
                                       << c.green() << "," << c.blue() << "), expected (" << want.r << "," << want.g
                                       << "," << want.b << ") ±" << tolerance;
}

int CountPixels(const QImage& image, QRect area, const std::function<bool(QColor)>& matches) {
  int n = 0;
  // QRect's bottom and right are the last row and column inside the rectangle, so the loops
  // include them. A rectangle at 10 with a height of 5 covers rows 10 to 14.
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (matches(image.pixelColor(x, y))) ++n;
  return n;
}

// Relative to the control's parent. It matches the pixels of a form's snapshot only for controls
// lying directly on the form; nested ones need OnForm.
QRect RectOf(const TControl* c) { return QRect(c->Left(), c->Top(), c->Width(), c->Height()); }

// A control's rectangle in its form's client coordinates.
QRect OnForm(const TControl* c) {
  // Subtracting two screen origins gives the offset within the form, however many panels lie
  // between them.
  const TPoint origin = c->ClientOrigin();
  const TPoint form = c->ParentForm()->ClientOrigin();
  return QRect(origin.X - form.X, origin.Y - form.Y, c->Width(), c->Height());
}

QPoint CentreOf(const TControl* c) { return OnForm(c).center(); }

// The launcher's memo lines joined by line feeds, with none after the last, which is the form
// QTextEdit gives its plain text in.
QString MemoText() {
  QStringList lines;
  for (const std::string& line : Form2->Memo1->Lines()) lines << QString::fromStdString(line);
  return lines.join(QLatin1Char('\n'));
}

// Null when the memo has no widget yet or when that widget is not a QTextEdit.
QTextEdit* MemoWidget() { return qobject_cast<QTextEdit*>(WidgetOf(Form2->Memo1)); }

// ------------------------------------------------------------------------

TEST(QtLauncher, ShowsItsColoursArtworkAndCaptions) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] {
        // A window never shown has no widgets.
        EXPECT_EQ(WidgetOf(Form1), nullptr);
        const QWidget* window = WidgetOf(Form2);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Зорвела"));
        EXPECT_EQ(window->windowType(), Qt::Dialog);
        EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
        // Equal minimum and maximum sizes are how Qt expresses a fixed-size window.
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "a dialog frame cannot be resized";
        EXPECT_FALSE(window->windowIcon().isNull());
        const QImage image = Snapshot(Form2);
        // The fixed pixel positions below only make sense at this size. If the assertion fails it
        // leaves this step alone, and the closing step still ends the program.
        ASSERT_EQ(image.size(), QSize(Form2->ClientWidth(), Form2->ClientHeight()));
        const Rgb window_colour{75, 70, 66};
        EXPECT_TRUE(ColourAt(image, {745, 300}, window_colour)) << "the window beside the text box";
        EXPECT_TRUE(ColourAt(image, {730, 478}, window_colour)) << "the text box's background";
        EXPECT_TRUE(ColourAt(image, {46, 20}, {63, 59, 56}, 2)) << "the header strip left of the title";

        // The title label fills its rectangle with the header's shade around
        // its white letters.
        const QRect title = RectOf(Form2->Label1);
        // Guards the counts below, which would say little about an empty or nearly empty
        // rectangle.
        ASSERT_GT(title.width(), 20);
        // The header's shade must cover more than half of the label. The tolerance of 2 per
        // channel is the one used for the header strip above.
        const int shade = CountPixels(image, title, [](QColor c) {
          return std::abs(c.red() - 63) <= 2 && std::abs(c.green() - 59) <= 2 && std::abs(c.blue() - 56) <= 2;
        });
        // Counts bright pixels only; the softened edges of the letters may fall below the limit,
        // hence the modest number asked for.
        const int white = CountPixels(image, title, [](QColor c) { return c.lightness() > 200; });
        EXPECT_GT(shade, title.width() * title.height() / 2);
        EXPECT_GT(white, 10);

        // Looks for clearly red pixels instead of one exact colour, since smoothing blends the
        // letters with what lies behind them.
        const int red = CountPixels(image, RectOf(Form2->SpeedButton10),
                                    [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; });
        EXPECT_GT(red, 10) << "the red bold Старт caption";
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

TEST(QtLauncher, TextBoxHasTheFocusAndCanBeCopiedButNotChanged) {
  Script script;
  script.WaitUntil("the text box has the keyboard focus",
                   [] { return MemoWidget() && QApplication::focusWidget() == MemoWidget(); })
      .Do([] {
        QTextEdit* memo = MemoWidget();
        EXPECT_EQ(memo->toPlainText(), MemoText());
        EXPECT_EQ(memo->textCursor().position(), 0) << "the text box opens at its top";

        // Typing, Return, both deleting keys and both paste shortcuts are tried in turn, and one
        // comparison at the end covers them all.
        QTest::keyClicks(memo, "abc");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClick(memo, Qt::Key_Delete);
        QTest::keyClick(memo, Qt::Key_Backspace);
        // Differs from the memo's text, so a paste that got through would show, and the copy below
        // has to replace it in order to pass.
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

TEST(QtReadingPages, TextCanBeSelectedAndCopiedButNotChangedAndHasNoScrollBars) {
  // The instructions page has the longest text; the About window the shortest.
  struct Window {
    const char* name;
    // A pointer to member, because no launcher exists yet when the table is built; the step
    // applies it to the Form2 of its own run.
    TSpeedButton* TForm2::*button;
    // A function and not a pointer, for the same reason: the form's global variable is read when a
    // step asks for it, not when the table is filled.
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
    SCOPED_TRACE(w.name);
    // Each window gets a complete run of the program. The steps may capture the loop variable by
    // reference, because Run returns before the iteration ends.
    Script script;
    script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
        .Do([&] { Click(Form2->*w.button); })
        .WaitUntil("the text has the keyboard focus",
                   [&] {
                     auto* memo = qobject_cast<QTextEdit*>(WidgetOf(w.memo()));
                     return w.form()->Visible() && memo && QApplication::focusWidget() == memo;
                   })
        .Do([&] {
          // Looked up again in each step, since the widget belongs to the window being open.
          auto* memo = qobject_cast<QTextEdit*>(WidgetOf(w.memo()));
          QStringList lines;
          for (const std::string& line : w.memo()->Lines()) lines << QString::fromStdString(line);
          const QString text = lines.join(QLatin1Char('\n'));
          // The text is compared before any key is sent, so a later mismatch can only come from
          // the editing attempts.
          EXPECT_EQ(memo->toPlainText(), text);
          EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
          EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
          // The policy says what should happen; this checks that the bar is in fact not on screen,
          // even for text longer than the box.
          EXPECT_FALSE(memo->verticalScrollBar()->isVisible());
          QTest::keyClicks(memo, "xyz");
          QTest::keyClick(memo, Qt::Key_Delete);
          QApplication::clipboard()->setText(QStringLiteral("вставка"));
          QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
          EXPECT_EQ(memo->toPlainText(), text);
          // Keyboard selection of the first line, then everything.
          QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
          QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
          // Shift+End selects from the cursor, which still stands at the start, to the end of the
          // displayed line. This needs a first line that fits without wrapping.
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

TEST(QtExerciseScreen, CoversTheScreenAndClosesBackToTheLauncher) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] { Click(Form2->SpeedButton10); })
      .WaitUntil("the exercise screen shows", [] { return Shown(Form1); })
      .Do([] {
        const QWidget* window = WidgetOf(Form1);
        // The whole screen, not only the area left free by a task bar.
        EXPECT_EQ(window->geometry(), QGuiApplication::primaryScreen()->geometry());
        EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
        const QImage image = Snapshot(Form1);
        // The top bar and the lesson bar share this shade, while the stage is pure black, so a
        // stage drawn over a bar would be noticed.
        const Rgb bar{14, 14, 14};
        EXPECT_TRUE(ColourAt(image, {20, 20}, bar)) << "top bar";
        EXPECT_TRUE(ColourAt(image, {150, Form1->PanelLeft->Top() + 400}, bar)) << "lesson bar";
        EXPECT_TRUE(ColourAt(image, CentreOf(Form1->Panel5), {0, 0, 0})) << "stage";
        // The launcher waits under the modal screen.
        EXPECT_FALSE(WidgetOf(Form2)->isEnabled());
      })
      .Do([] { Click(Form1->SpeedButton1); })
      .WaitUntil("the launcher is back", [] { return WidgetOf(Form2)->isEnabled(); })
      .Do([] {
        // The form object outlives its window: the toolkit side can still be asked, while the
        // widget is gone.
        EXPECT_FALSE(Form1->Visible());
        EXPECT_EQ(WidgetOf(Form1), nullptr) << "a closed window gives up its widgets";
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// A handler's changes show together once it has returned, never halfway.
TEST(QtPeers, MirrorTheToolkitStateOnceTheHandlerReturns) {
  // One change to the toolkit's state with the check that the widgets show it. The check has to be
  // false before the change, or the first expectation in the loop fails.
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> mirrored;
  };
  // The order matters, because the cases share one run and build on each other. The first shows
  // Panel6, the second turns it white, and the third needs it visible for its caption to be drawn.
  const Case cases[] = {
      {"a panel shown with new bounds",
       [] {
         Form1->Panel6->SetBounds(10, 20, 100, 50);
         Form1->Panel6->SetVisible(true);
       },
       [] { return Shown(Form1->Panel6) && WidgetOf(Form1->Panel6)->geometry() == QRect(10, 20, 100, 50); }},
      {"a panel in a new colour", [] { Form1->Panel6->SetColor(clWhite); },
       [] { return ColourAt(Snapshot(Form1), CentreOf(Form1->Panel6), {255, 255, 255}); }},
      {"a panel's caption in its font colour",
       [] {
         // Black has no red in it, so the red pixels counted afterwards can come only from the
         // caption.
         Form1->Panel6->SetColor(clBlack);
         Form1->Panel6->Font().SetColor(clRed);
         Form1->Panel6->Font().SetHeight(-20);
         Form1->Panel6->SetCaption("ГУБИМ!");
       },
       [] {
         return CountPixels(Snapshot(Form1), OnForm(Form1->Panel6),
                            [](QColor c) { return c.red() > 200 && c.green() < 60; }) > 20;
       }},
      {"a hidden bar leaves its room to the stage", [] { Form1->PanelLeft->SetVisible(false); },
       [] { return !Shown(Form1->PanelLeft) && WidgetOf(Form1->Panel5)->geometry().left() == 0; }},
      {"a label sized to its new caption", [] { Form1->Label1->SetCaption("123456"); },
       [] { return WidgetOf(Form1->Label1)->geometry() == RectOf(Form1->Label1); }},
      {"a window of its own shows the arrow by default", [] { Form1->Panel5->SetCursor(TCursor::crDefault); },
       [] { return WidgetOf(Form1->Panel5)->cursor().shape() == Qt::ArrowCursor; }},
  };

  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] { Click(Form2->SpeedButton10); })
      .WaitUntil("the exercise screen shows", [] { return Shown(Form1); });
  // Queues one step per case. The table is declared before the script and outlives Run, so
  // capturing its entries by reference is sound.
  for (const Case& c : cases)
    script.Do([&c] {
      SCOPED_TRACE(c.what);
      // Dispatch runs the function as an event handler. Inside it the widgets must still show the
      // old state; after it returns they must show the new one.
      Application->Dispatch([&c] {
        c.change();
        EXPECT_FALSE(c.mirrored()) << "shown before the handler returned";
      });
      EXPECT_TRUE(c.mirrored());
    });
  script.Do([] { Click(Form1->SpeedButton1); })
      .WaitUntil("the launcher is back", [] { return WidgetOf(Form2)->isEnabled(); })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

TEST(QtPeers, StageShowsItsCursorOverLabelsAndKeepsWindowsAboveThem) {
  // Declared outside the script because the step's inner function assigns it and the step uses it
  // afterwards.
  TLabel* late_label = nullptr;
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] { Click(Form2->SpeedButton10); })
      .WaitUntil("the exercise screen shows", [] { return Shown(Form1); })
      .Do([&late_label] {
        EXPECT_EQ(WidgetOf(Form1->Panel5)->cursor().shape(), Qt::ForbiddenCursor);
        // With this attribute Qt passes the mouse through to the parent, so the stage's cursor
        // applies over the label as well.
        EXPECT_TRUE(WidgetOf(Form1->Capt_life)->testAttribute(Qt::WA_TransparentForMouseEvents))
            << "the stage's cursor shows over its labels";
        // Wrapped in Dispatch so that the widgets are up to date when the snapshot is taken.
        Application->Dispatch([&late_label] {
          Form1->Panel6->SetBounds(100, 100, 200, 100);
          Form1->Panel6->SetColor(clRed);
          Form1->Panel6->SetVisible(true);
          // A label made after the signal panel, lying half under it.
          late_label = new TLabel(Form1);
          late_label->SetParent(Form1->Panel5);
          late_label->SetAutoSize(false);
          late_label->SetColor(clWhite);
          // The label covers x 50 to 149 and the panel x 100 to 299. At y 140 the point x 75 lies
          // on the label alone, while x 125 lies on both and must show the panel's red.
          late_label->SetBounds(50, 120, 100, 40);
        });
        const QImage image = Snapshot(Form1);
        // The bounds above are relative to the stage, so its own position on the form is added
        // before reading pixels.
        const QPoint stage = OnForm(Form1->Panel5).topLeft();
        EXPECT_TRUE(ColourAt(image, stage + QPoint(75, 140), {255, 255, 255})) << "the label beside the panel";
        EXPECT_TRUE(ColourAt(image, stage + QPoint(125, 140), {255, 0, 0})) << "the panel over the label";
        delete late_label;
        EXPECT_EQ(WidgetOf(late_label), nullptr);
      })
      .Do([] { Click(Form1->SpeedButton1); })
      .WaitUntil("the launcher is back", [] { return WidgetOf(Form2)->isEnabled(); })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// A flat button shows a raised edge under the pointer and a sunken one while
// pressed; released away from it, it does not click.
TEST(QtSpeedButtons, EdgesFollowThePointerAndAReleaseOutsideDoesNotClick) {
  enum class Edge { kNone, kRaised, kSunken };
  struct Step {
    const char* what;
    std::function<void(QWidget*)> input;
    Edge edge;
  };
  // One gesture in order, each entry starting from the state the previous one left. After the
  // release outside the edge is expected to be raised again, not gone, because no leave event has
  // been sent yet.
  const Step steps[] = {
      {"pointer enters",
       [](QWidget* w) {
         // Sent by hand, so the outcome does not depend on where the machine's pointer is.
         QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
         QApplication::sendEvent(w, &enter);
       },
       Edge::kRaised},
      {"left button down", [](QWidget* w) { QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5)); },
       Edge::kSunken},
      {"released outside",
       [](QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() + 30, 5)); },
       Edge::kRaised},
      {"pointer leaves",
       [](QWidget* w) {
         QEvent leave(QEvent::Leave);
         QApplication::sendEvent(w, &leave);
       },
       Edge::kNone},
  };
  // Compared exactly: the edges are expected in pure white and mid grey. Raised means light at the
  // top left and dark at the bottom right; sunken is the reverse.
  const auto is_light = [](QColor c) { return c == QColor(255, 255, 255); };
  const auto is_dark = [](QColor c) { return c == QColor(128, 128, 128); };

  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); });
  for (const Step& step : steps)
    script.Do([&] {
      SCOPED_TRACE(step.what);
      step.input(WidgetOf(Form2->SpeedButton10));
      const QImage image = Snapshot(Form2);
      const QRect button = RectOf(Form2->SpeedButton10);
      const QColor top_left = image.pixelColor(button.topLeft());
      const QColor bottom_right = image.pixelColor(button.bottomRight());
      switch (step.edge) {
        case Edge::kRaised: EXPECT_TRUE(is_light(top_left) && is_dark(bottom_right)); break;
        case Edge::kSunken: EXPECT_TRUE(is_dark(top_left) && is_light(bottom_right)); break;
        // Both edge styles have one white corner, so finding none is enough to rule them out.
        case Edge::kNone: EXPECT_FALSE(is_light(top_left) || is_light(bottom_right)); break;
      }
      // A click on this button opens the exercise screen, so the absence of its widgets shows that
      // no click was taken.
      EXPECT_EQ(WidgetOf(Form1), nullptr) << "the exercise screen opened";
    });
  script.Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

TEST(QtMessageBoxes, ShowTheRequestAndAnswerWithTheButtonPressed) {
  struct Case {
    const char* what;
    // Opens the box and returns its result, blocking until the box is answered.
    std::function<TModalResult()> open;
    QMessageBox::Icon icon;
    QString title;
    QStringList buttons;  // left to right
    QString default_button;
    std::function<void(QMessageBox*)> answer;
    TModalResult expected;
  };
  const auto confirm = [] { return MessageDlg("Запустить занятие №1", TMsgDlgType::mtConfirmation, mbYes | mbNo, 0); };
  // Builds an answer that sends one key to the box itself, not to a particular button.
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
         ShowMessage("Занятие окончено.");
         // ShowMessage yields no result to compare, so this value only shows that the call came
         // back.
         return mrOk;
       },
       QMessageBox::NoIcon, "qt_tests", {"OK"}, "OK", press(Qt::Key_Escape), mrOk},
  };

  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); });
  // Outlives the individual steps: one step sets it when its box closes, and a later one reads it.
  TModalResult result = mrNone;
  for (const Case& c : cases) {
    script
        .Do([&c, &result] {
          // Reset for each case, so that an answer left from the case before cannot satisfy the
          // check.
          result = mrNone;
          // Does not return until the box is answered. The steps that wait for the box and answer
          // it run meanwhile from the box's own loop.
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
          // The list need not follow the layout, so the buttons are sorted by their position on
          // screen before the captions are compared.
          QList<QAbstractButton*> buttons = box->buttons();
          std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
          });
          QStringList captions;
          for (const QAbstractButton* b : buttons) captions << b->text();
          EXPECT_EQ(captions, c.buttons);
          ASSERT_NE(box->defaultButton(), nullptr);
          EXPECT_EQ(box->defaultButton()->text(), c.default_button);
          // Comes last, because the box may be gone afterwards.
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
TEST(QtTimers, MillisecondTimerTicksAlsoUnderAMessageBoxOpenedByATick) {
  // The counters live in the test body, since timer handlers and several steps share them by
  // reference throughout the run.
  int ticks = 0;
  int ticks_before_box = 0;
  TTimer* fast = nullptr;
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([&] {
        fast = new TTimer(Form2);
        fast->OnTimer = [&ticks](TObject*) { ++ticks; };
        fast->SetInterval(1);
      })
      .WaitUntil("the timer ticks", [&ticks] { return ticks >= 20; })
      .Do([&] {
        auto* opener = new TTimer(Form2);
        // The timer's pointer is captured by value, because the local variable is gone when the
        // handler runs.
        opener->OnTimer = [opener, &ticks, &ticks_before_box](TObject*) {
          // Switched off before the box opens. The box's loop keeps timers running, so this one
          // would otherwise fire again and open box upon box.
          opener->SetEnabled(false);
          // The count at the moment of opening is the baseline. If it is 25, the wait below needs
          // 45, and those 20 ticks can only have come while the box was open.
          ticks_before_box = ticks;
          ShowMessage("Пауза");
        };
        opener->SetInterval(5);
      })
      .WaitUntil("a message box opens", [] { return QApplication::activeModalWidget() != nullptr; })
      .WaitUntil("the timer ticks under the box", [&] { return ticks >= ticks_before_box + 20; })
      .Do([] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); })
      .WaitUntil("the box closes", [] { return QApplication::activeModalWidget() == nullptr; })
      .Do([&] {
        fast->SetEnabled(false);
        // Read right after the timer is switched off; from here on the count must stand still.
        const int stopped_at = ticks;
        // Long enough for a dozen ticks of a timer that failed to stop.
        QTest::qWait(20);
        EXPECT_EQ(ticks, stopped_at);
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// A deadline long past still wakes the program, and a wake-up with no timer
// due leaves the timers' own deadline in force.
TEST(QtTimers, WakeUpAimedAtTheDistantPastKeepsTheTimersRunning) {
  int ticks = 0;
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([&ticks] {
        auto* timer = new TTimer(Form2);
        timer->OnTimer = [&ticks](TObject*) { ++ticks; };
        timer->SetInterval(20);
        // Called after the timer has been set, so the wake-up arrives long before its 20 ms are
        // over and finds nothing due. Waiting for two ticks then shows that the timer fires and
        // goes on firing.
        backend->WakeAt(0);
      })
      .WaitUntil("the timer ticks", [&ticks] { return ticks >= 2; })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

TEST(QtDisplay, TextExtentFollowsTheTextAndTheFont) {
  TFont font;
  // Asks the backend directly; no program has to run for measuring text.
  const TSize one = backend->TextExtent(font, "Старт");
  const TSize two = backend->TextExtent(font, "СтартСтарт");
  EXPECT_GT(one.cx, 0);
  // Doubling the text should double its width. The 2 pixels of slack allow for rounding and for
  // spacing where the halves meet.
  EXPECT_NEAR(two.cx, 2 * one.cx, 2);
  EXPECT_EQ(two.cy, one.cy);
  TFont big;
  big.SetHeight(-48);
  // Compared with the default font, whose line must be less than a third as high as that of the 48
  // pixel one.
  EXPECT_GT(backend->TextExtent(big, "Старт").cy, 3 * one.cy);
  TFont bold;
  bold.SetStyle(fsBold);
  EXPECT_GT(backend->TextExtent(bold, "Старт").cx, one.cx);
}

TEST(QtDisplay, DesignedFacesAreDrawnInInstalledFacesWithCyrillic) {
  for (const char* designed : {"MS Sans Serif", "Verdana"}) {
    SCOPED_TRACE(designed);
    TFont font;
    font.SetName(designed);
    font.SetHeight(-13);
    // QFontInfo describes the font Qt really draws with, which can differ from the one asked for.
    const QFontInfo drawn(toolkit::qt::MapFont(font));
    EXPECT_NE(drawn.family(), QString::fromLatin1(designed));
    EXPECT_TRUE(QFontDatabase::writingSystems(drawn.family()).contains(QFontDatabase::Cyrillic)) << drawn.family().toStdString();
    // A negative height gives the size of the letters in pixels, so -13 must arrive as 13.
    EXPECT_EQ(drawn.pixelSize(), 13);
  }
}

TEST(QtProgram, WithoutADisplayTellsHowToRunIt) {
  const QString program = QCoreApplication::applicationDirPath() + "/../zorvela";
  if (!QFileInfo::exists(program)) GTEST_SKIP() << "the program is not built next to the tests";
  QProcess process;
  // A default-constructed environment is empty, so the child inherits neither a display nor the
  // offscreen platform chosen for the tests.
  process.setProcessEnvironment(QProcessEnvironment());
  process.start(program, {});
  // Also false when the program could not be started, so the exit code below is read only after a
  // real run.
  ASSERT_TRUE(process.waitForFinished(10000));
  EXPECT_EQ(process.exitCode(), 1);
  // Named as it was started, so that the hint works for an installed program too.
  EXPECT_TRUE(process.readAllStandardError().contains(("xvfb-run -a " + program).toUtf8()));
}

}  // namespace
