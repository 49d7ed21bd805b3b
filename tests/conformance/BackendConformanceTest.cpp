// The rules every backend keeps alike, each run against the desktop of the
// test program it is built into.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Desktop.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit_about.h"
#include "Unit_warning.h"

namespace {

using conformance::Do;
using conformance::WaitUntil;

constexpr Nanos kMs = kNanosPerMs;

bool Shown(const TForm* form) { return form && form->Visible() && TheDesktop().HoldsWindow(form); }

// Ticks keep to their deadlines, not to when they were delivered: each tick's
// "now" is its deadline, a tick held up past several deadlines comes once at
// the latest of them, and an interval changed by a tick counts from that
// tick's deadline.
TEST(BackendConformance, TimersKeepTheDeadlineRule) {
  conformance::Desktop& desktop = TheDesktop();
  SCOPED_TRACE(desktop.Name());
  std::vector<Nanos> ticks;
  Nanos before = 0;
  Nanos after = 0;
  std::optional<Nanos> first_deadline;
  TTimer* timer = nullptr;
  const int run = desktop.Run({
      WaitUntil("the launcher shows", [] { return Shown(Form2); }),
      Do([&] {
        timer = new TTimer(Form2);
        timer->OnTimer = [&](TObject*) {
          ticks.push_back(Application->Timers().Now());
          if (ticks.size() == 3) desktop.Busy(25);
          if (ticks.size() == 6) timer->SetInterval(5);
          if (ticks.size() == 9) timer->SetEnabled(false);
        };
        before = Application->Timers().Now();
        timer->SetInterval(2);
        after = Application->Timers().Now();
        first_deadline = timer->Deadline();
      }),
      WaitUntil("nine ticks", [&] { return ticks.size() >= 9; }),
      Do([&] { desktop.CloseWindow(Form2); }),
  });
  EXPECT_EQ(run, 0);
  ASSERT_EQ(ticks.size(), 9u);
  // The countdown runs one interval from when the interval was set. A real
  // desktop may deliver a tick after more than one deadline has passed: it
  // then comes once, on the grid of the interval.
  ASSERT_TRUE(first_deadline.has_value());
  EXPECT_GE(*first_deadline - before, 2 * kMs);
  EXPECT_LE(*first_deadline - after, 2 * kMs);
  EXPECT_GE(ticks[0], *first_deadline);
  EXPECT_EQ((ticks[0] - *first_deadline) % (2 * kMs), 0);
  for (std::size_t i = 1; i < 6; ++i) {
    EXPECT_GE(ticks[i] - ticks[i - 1], 2 * kMs) << "tick " << i;
    EXPECT_EQ((ticks[i] - ticks[i - 1]) % (2 * kMs), 0) << "tick " << i;
  }
  // The third tick held the loop for 25 ms: the next one comes once, at the
  // latest deadline passed.
  EXPECT_GE(ticks[3] - ticks[2], 24 * kMs);
  // The sixth tick set 5 ms: the rest count from its deadline.
  for (std::size_t i = 6; i < 9; ++i) {
    EXPECT_GT(ticks[i], ticks[i - 1]);
    EXPECT_EQ((ticks[i] - ticks[5]) % (5 * kMs), 0) << "tick " << i;
  }
}

// A modal window belongs to the window it blocks, which the user cannot
// reach until it closes; a closed window gives its window resources back.
TEST(BackendConformance, AModalWindowBlocksItsOwnerAndGivesItsWindowBackWhenClosed) {
  conformance::Desktop& desktop = TheDesktop();
  SCOPED_TRACE(desktop.Name());
  bool checked = false;
  const int run = desktop.Run({
      WaitUntil("the launcher shows", [] { return Shown(Form2); }),
      Do([&] { EXPECT_FALSE(desktop.HoldsWindow(FormAbout)) << "a window never shown holds nothing"; }),
      Do([&] { desktop.Click(Form2->SpeedButton9); }),
      WaitUntil("About shows", [] { return Shown(FormAbout); }),
      Do([&] {
        EXPECT_FALSE(desktop.WindowEnabled(Form2));
        EXPECT_TRUE(desktop.WindowEnabled(FormAbout));
        EXPECT_EQ(desktop.WindowOwner(FormAbout), Form2);
        EXPECT_EQ(desktop.WindowOwner(Form2), nullptr) << "the launcher belongs to no window";
        checked = true;
        desktop.CloseWindow(FormAbout);
      }),
      WaitUntil("About is closed", [] { return !FormAbout->Visible(); }),
      Do([&] {
        EXPECT_TRUE(desktop.WindowEnabled(Form2));
        EXPECT_FALSE(desktop.HoldsWindow(FormAbout));
        EXPECT_TRUE(desktop.HoldsWindow(Form2));
      }),
      Do([&] { desktop.CloseWindow(Form2); }),
  });
  EXPECT_EQ(run, 0);
  EXPECT_TRUE(checked);
}

// A 1 ms timer ticks in the program's own loop and in the loop of a message
// box a tick opened, and a timer once stopped ticks no more.
TEST(BackendConformance, AMillisecondTimerTicksAlsoUnderAMessageBoxOpenedByATick) {
  conformance::Desktop& desktop = TheDesktop();
  SCOPED_TRACE(desktop.Name());
  int ticks = 0;
  int ticks_before_box = 0;
  int ticks_under_box = -1;
  int ticks_when_stopped = 0;
  int ticks_when_probed = -1;
  TTimer* fast = nullptr;
  const int run = desktop.Run({
      WaitUntil("the launcher shows", [] { return Shown(Form2); }),
      Do([&] {
        fast = new TTimer(Form2);
        fast->OnTimer = [&ticks](TObject*) { ++ticks; };
        fast->SetInterval(1);
      }),
      WaitUntil("the timer ticks", [&] { return ticks >= 20; }),
      Do([&] {
        desktop.AnswerNextMessageBox("OK", [] {}, [&] { return ticks >= ticks_before_box + 20; });
        auto* opener = new TTimer(Form2);
        opener->OnTimer = [&, opener](TObject*) {
          opener->SetEnabled(false);
          if (ticks_before_box > 0) return;
          ticks_before_box = ticks;
          ShowMessage("Пауза");
          ticks_under_box = ticks - ticks_before_box;
        };
        opener->SetInterval(5);
      }),
      WaitUntil("the box is answered", [&] { return ticks_under_box >= 0; }),
      Do([&] {
        fast->SetEnabled(false);
        ticks_when_stopped = ticks;
        // Twenty of the stopped timer's deadlines pass before this ticks.
        auto* probe = new TTimer(Form2);
        probe->OnTimer = [&, probe](TObject*) {
          probe->SetEnabled(false);
          ticks_when_probed = ticks;
        };
        probe->SetInterval(20);
      }),
      WaitUntil("the probe ticks", [&] { return ticks_when_probed >= 0; }),
      Do([&] { desktop.CloseWindow(Form2); }),
  });
  EXPECT_EQ(run, 0);
  EXPECT_GE(ticks_under_box, 20);
  EXPECT_EQ(ticks_when_probed, ticks_when_stopped);
}

// Closing a modal window takes effect as soon as the handler that closed it
// returns: its OnClose runs before any other tick, even one already due, and
// even when the handler ran in the loop of a message box over the window.
TEST(BackendConformance, AModalWindowClosedByATickHasItsOnCloseBeforeAnyOtherTick) {
  conformance::Desktop& desktop = TheDesktop();
  SCOPED_TRACE(desktop.Name());
  bool on_close_ran = false;
  bool closed_under_the_box = false;
  bool other_due_when_closed = false;
  int other_ticks = 0;
  int other_ticks_before_on_close = 0;
  const int run = desktop.Run({
      WaitUntil("the launcher shows", [] { return Shown(Form2); }),
      Do([&] { desktop.Click(Form2->SpeedButton10); }),
      WaitUntil("the exercise screen shows", [] { return Shown(Form1); }),
      Do([&] {
        TForm1* screen = Form1;
        screen->OnClose = [&, designed = screen->OnClose](TObject* sender, TCloseAction& action) {
          on_close_ran = true;
          if (designed) designed(sender, action);
        };
        // Under the question that starts a lesson, one tick closes the screen
        // and holds the loop past the other timer's deadline. The screen's own
        // loop, which takes up a close after every message it handles, does
        // not run again until the question is answered: OnClose must come at
        // the end of the closing tick itself.
        const auto start_timers = [&, screen] {
          auto* other = new TTimer(screen);
          other->OnTimer = [&, other](TObject*) {
            other->SetEnabled(false);
            ++other_ticks;
            if (!on_close_ran) ++other_ticks_before_on_close;
          };
          other->SetInterval(10);
          auto* closer = new TTimer(screen);
          closer->OnTimer = [&, screen, closer, other](TObject*) {
            closer->SetEnabled(false);
            if (closed_under_the_box) return;
            closed_under_the_box = Application->ModalLevel() == 2;
            screen->Close();
            desktop.Busy(20);
            other_due_when_closed = other->Deadline() && Application->Backend().Now() >= *other->Deadline();
          };
          closer->SetInterval(5);
        };
        desktop.AnswerNextMessageBox("&No", start_timers, [&] { return other_ticks > 0; });
        desktop.Click(screen->SpeedButton2);
      }),
      WaitUntil("the warning before the first lesson shows", [] { return FormWarning && Shown(FormWarning); }),
      Do([&] { desktop.Click(FormWarning->SpeedButton1); }),
      WaitUntil("the exercise screen is closed", [] { return !Form1->Visible(); }),
      Do([&] { desktop.CloseWindow(Form2); }),
  });
  EXPECT_EQ(run, 0);
  EXPECT_TRUE(closed_under_the_box);
  EXPECT_TRUE(other_due_when_closed);
  EXPECT_TRUE(on_close_ran);
  EXPECT_EQ(other_ticks, 1);
  EXPECT_EQ(other_ticks_before_on_close, 0);
}

// Each button of a message box gives its own result, and its close box what
// the box's escape gives; its owner is blocked while it is up.
TEST(BackendConformance, MessageBoxesGiveTheResultOfTheButtonPressed) {
  struct Case {
    TMsgDlgButtons buttons;
    const char* press;  // "" for the close box
    TModalResult expected;
  };
  const Case cases[] = {
      {mbYes | mbNo, "&Yes", mrYes},
      {mbYes | mbNo, "&No", mrNo},
      {mbYes | mbNo, "", mrNo},
      {mbOK, "OK", mrOk},
      {mbOK, "", mrOk},
  };
  conformance::Desktop& desktop = TheDesktop();
  SCOPED_TRACE(desktop.Name());
  std::vector<conformance::Step> steps{WaitUntil("the launcher shows", [] { return Shown(Form2); })};
  std::vector<TModalResult> results;
  int owner_blocked = 0;
  std::size_t asked = 0;
  for (const Case& c : cases) {
    steps.push_back(Do([&desktop, &results, &owner_blocked, c] {
      desktop.AnswerNextMessageBox(c.press, [&] {
        if (!desktop.WindowEnabled(Form2)) ++owner_blocked;
      });
      results.push_back(MessageDlg("Ответ?", TMsgDlgType::mtConfirmation, c.buttons, 0));
    }));
    // The next box opens once this one has given its answer.
    const std::size_t answered = ++asked;
    steps.push_back(WaitUntil("the box is answered", [&results, answered] { return results.size() == answered; }));
  }
  steps.push_back(Do([&] { desktop.CloseWindow(Form2); }));
  EXPECT_EQ(desktop.Run(std::move(steps)), 0);
  ASSERT_EQ(results.size(), std::size(cases));
  for (std::size_t i = 0; i < results.size(); ++i)
    EXPECT_EQ(results[i], cases[i].expected) << "pressing \"" << cases[i].press << "\"";
  EXPECT_EQ(owner_blocked, static_cast<int>(std::size(cases)));
}

}  // namespace

namespace {

// Steps that let `ms` of the program's time pass, once the input is delivered.
std::vector<conformance::Step> AMomentPasses(int ms) {
  conformance::Desktop& desktop = TheDesktop();
  auto since = std::make_shared<Nanos>(0);
  return {WaitUntil("the input is delivered", [&desktop] { return desktop.InputDelivered(); }),
          Do([since] { *since = Application->Backend().Now(); }),
          WaitUntil("a moment passes", [since, ms] { return Application->Backend().Now() - *since >= ms * kMs; })};
}

void Append(std::vector<conformance::Step>& steps, std::vector<conformance::Step> more) {
  for (conformance::Step& step : more) steps.push_back(std::move(step));
}

}  // namespace

// A press clicks a button only when it is let go over that button. The
// release reaches the pressed button wherever it happens, off the window too
// (the button is not left pressed), and a press that left the window and
// came back still clicks.
TEST(BackendConformance, AButtonClicksOnlyWhenReleasedOverItself) {
  conformance::Desktop& desktop = TheDesktop();
  SCOPED_TRACE(desktop.Name());
  int first = 0, second = 0, probes = 0;
  TSpeedButton* a = nullptr;
  TSpeedButton* b = nullptr;
  TSpeedButton* probe = nullptr;
  std::vector<conformance::Step> steps{
      WaitUntil("the launcher shows", [] { return Shown(Form2); }),
      Do([&] {
        a = Form2->SpeedButton1;
        b = Form2->SpeedButton2;
        probe = Form2->SpeedButton3;
        a->OnClick = [&](TObject*) { ++first; };
        b->OnClick = [&](TObject*) { ++second; };
        probe->OnClick = [&](TObject*) { ++probes; };
      }),
      Do([&] { desktop.PressAndRelease(a, nullptr); })};
  // The steps are made before the buttons are known: the probe is reached
  // through the launcher when they run.
  const auto handled = [&] {
    conformance::Desktop& d = desktop;
    auto expected = std::make_shared<int>(0);
    return std::vector<conformance::Step>{
        WaitUntil("the input is delivered", [&d] { return d.InputDelivered(); }),
        Do([&, expected] {
          *expected = probes + 1;
          d.Click(probe);
        }),
        WaitUntil("the probe is clicked", [&probes, expected] { return probes >= *expected; })};
  };
  Append(steps, handled());
  steps.push_back(Do([&] {
    EXPECT_EQ(first, 0) << "let go off the window";
    EXPECT_FALSE(a->Pressed()) << "the release off the window did not reach the button";
    desktop.PressAndRelease(a, b);
  }));
  Append(steps, handled());
  steps.push_back(Do([&] {
    EXPECT_EQ(first, 0) << "let go over another button";
    EXPECT_EQ(second, 0) << "let go over another button";
    EXPECT_FALSE(a->Pressed());
    EXPECT_FALSE(b->Pressed());
    desktop.PressAndRelease(a, a);
  }));
  Append(steps, handled());
  steps.push_back(Do([&] {
    EXPECT_EQ(first, 1) << "left the window and let go back over the button";
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(a->Pressed());
  }));
  steps.push_back(Do([&] { desktop.CloseWindow(Form2); }));
  EXPECT_EQ(desktop.Run(std::move(steps)), 0);
  EXPECT_EQ(probes, 3);
}

// A window stands where its user put it: the form takes the place the
// window system reports, without moving the window again; a display change
// that left every monitor where it was places it there again; and a move the
// program makes, which the window system reports too, is the program's own
// and moves nothing further.
TEST(BackendConformance, AWindowMovedByTheUserStaysThereThroughADisplayChange) {
  conformance::Desktop& desktop = TheDesktop();
  SCOPED_TRACE(desktop.Name());
  TPoint designed{};
  TPoint moved{};
  bool movable = true;
  int turns = 0;
  const auto place = [](const TForm* form) { return TPoint{form->Left(), form->Top()}; };
  // The window system reports a move from its own queue, a few turns of the
  // loop later at most.
  const auto let_the_window_system_report = [&] {
    return std::vector<conformance::Step>{Do([&] { turns = 0; }),
                                          WaitUntil("the window system's reports", [&] { return ++turns > 10; })};
  };
  std::vector<conformance::Step> steps{
      WaitUntil("the launcher shows", [] { return Shown(Form2); }),
      Do([&] {
        designed = place(Form2);
        // 30 px along each axis the window fits on the desktop along: a
        // display change keeps a window on the desktop, and a larger one at
        // its edge.
        const TRect desktop_rect = Application->Backend().DesktopRect();
        const auto nudged = [](int at, int size, int low, int high) {
          if (at + 30 + size <= high) return at + 30;
          return at - 30 >= low && at + size - 30 <= high ? at - 30 : at;
        };
        moved = {nudged(designed.X, Form2->Width(), desktop_rect.Left, desktop_rect.Right),
                 nudged(designed.Y, Form2->Height(), desktop_rect.Top, desktop_rect.Bottom)};
        ASSERT_NE(moved, designed) << "the desktop has no room to move the launcher";
        EXPECT_EQ(desktop.WindowPlace(Form2), designed);
        movable = desktop.MoveWindowByUser(Form2, moved);
      }),
      WaitUntil("the launcher takes its new place", [&] { return !movable || place(Form2) == moved; })};
  Append(steps, let_the_window_system_report());
  steps.push_back(Do([&] {
    if (!movable) return;
    EXPECT_EQ(desktop.WindowPlace(Form2), moved) << "the window left the place its user gave it";
    // The window system tells of a display change that kept the monitors.
    static_cast<toolkit::BackendClient*>(Application)->DisplayChanged({0, 0});
    EXPECT_EQ(place(Form2), moved) << "the display change forgot the user's place";
    EXPECT_EQ(desktop.WindowPlace(Form2), moved) << "the display change moved the window back";
    Application->Dispatch([&] { Form2->SetBounds(designed.X, designed.Y, Form2->Width(), Form2->Height()); });
    EXPECT_EQ(desktop.WindowPlace(Form2), designed) << "the program's move";
  }));
  Append(steps, let_the_window_system_report());
  steps.push_back(Do([&] {
    EXPECT_EQ(place(Form2), designed) << "the report of the program's own move moved the form";
    EXPECT_EQ(desktop.WindowPlace(Form2), designed);
    desktop.CloseWindow(Form2);
  }));
  EXPECT_EQ(desktop.Run(std::move(steps)), 0);
}

// A close box closes only when the press on it is let go over it: off it, on
// the title bar, a window stays open and a message box unanswered.
TEST(BackendConformance, ACloseBoxClosesOnlyWhenReleasedOverIt) {
  conformance::Desktop& desktop = TheDesktop();
  SCOPED_TRACE(desktop.Name());
  std::optional<TModalResult> answer;
  auto since = std::make_shared<Nanos>(0);
  std::vector<conformance::Step> steps{
      WaitUntil("the launcher shows", [] { return Shown(Form2); }),
      Do([&] { desktop.Click(Form2->SpeedButton9); }),
      WaitUntil("About shows", [] { return Shown(FormAbout); }),
      Do([&] { desktop.PressCloseBoxAndReleaseOff(FormAbout); })};
  Append(steps, AMomentPasses(200));
  steps.push_back(Do([&] {
    EXPECT_TRUE(Shown(FormAbout)) << "closed by a release off its close box";
    desktop.AnswerNextMessageBox(
        "&Yes",
        [&desktop, since] {
          desktop.PressMessageBoxCloseBoxAndReleaseOff();
          *since = Application->Backend().Now();
        },
        [&desktop, since] { return desktop.InputDelivered() && Application->Backend().Now() - *since >= 200 * kMs; });
    answer = MessageDlg("Закрыть?", TMsgDlgType::mtConfirmation, mbYes | mbNo, 0);
  }));
  steps.push_back(WaitUntil("the box is answered", [&] { return answer.has_value(); }));
  steps.push_back(Do([&] { desktop.CloseWindow(FormAbout); }));
  steps.push_back(WaitUntil("About is closed", [] { return !FormAbout->Visible(); }));
  steps.push_back(Do([&] { desktop.CloseWindow(Form2); }));
  EXPECT_EQ(desktop.Run(std::move(steps)), 0);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, mrYes) << "the box was answered by a release off its close box";
}

// The keys a person presses. Where they reach the buttons (the web), Tab
// goes from the launcher's text to its first buttons with the ring on the one
// reached, Enter and Space press it, and Escape closes a modal page; on the
// desktops the program was designed for, the buttons keep to the mouse: no
// key rings or presses one, and a page stays open on Escape. Everywhere,
// Escape leaves the exercise screen.
TEST(BackendConformance, TheKeysReachTheButtonsOnlyWhereTheirRuleSays) {
  conformance::Desktop& desktop = TheDesktop();
  SCOPED_TRACE(desktop.Name());
  const bool reach = desktop.KeysReachButtons();
  int clicks = 0, probes = 0, about_keys = 0;
  const auto ringed = [] {
    std::vector<std::string> names;
    for (TControl* c : Form2->Controls())
      if (c->FocusRingShown()) names.push_back(c->Name());
    return names;
  };
  std::vector<conformance::Step> steps{
      WaitUntil("the launcher shows", [] { return Shown(Form2); }),
      Do([&] {
        Form2->SpeedButton2->OnClick = [&](TObject*) { ++clicks; };
        Form2->SpeedButton3->OnClick = [&](TObject*) { ++probes; };
        // The text, "Курс 1", "Курс 2"; then Shift+Tab back and Tab again.
        desktop.PressKeys({{VK_TAB}, {VK_TAB}, {VK_TAB}, {VK_TAB, true}, {VK_TAB}, {VK_RETURN}, {VK_SPACE}});
      }),
      WaitUntil("the input is delivered", [&] { return desktop.InputDelivered(); }),
  };
  if (reach) {
    steps.push_back(WaitUntil("Enter and Space press the focused button", [&] { return clicks == 2; }));
    steps.push_back(Do([&] { EXPECT_EQ(ringed(), std::vector<std::string>{"SpeedButton2"}); }));
  } else {
    // Input is handled in order: once a click that came after the keys is
    // handled, so are they.
    steps.push_back(Do([&] { desktop.Click(Form2->SpeedButton3); }));
    steps.push_back(WaitUntil("the probe is clicked", [&] { return probes == 1; }));
    steps.push_back(Do([&] {
      EXPECT_EQ(clicks, 0) << "a key pressed a button";
      EXPECT_EQ(ringed(), std::vector<std::string>{}) << "a key drew a ring";
    }));
  }
  // About opened; Escape goes to it.
  steps.push_back(Do([] { TheDesktop().Click(Form2->SpeedButton9); }));
  steps.push_back(WaitUntil("About shows", [] { return Shown(FormAbout); }));
  steps.push_back(Do([&] {
    FormAbout->OnKeyDown = [&](TObject*, TKey&, TShiftState) { ++about_keys; };
    desktop.PressKeys({{VK_ESCAPE}});
  }));
  steps.push_back(WaitUntil("Escape reaches About", [&] { return about_keys >= 1; }));
  if (reach) {
    steps.push_back(WaitUntil("Escape closes About", [] { return !FormAbout->Visible(); }));
  } else {
    steps.push_back(Do([] {
      EXPECT_TRUE(FormAbout->Visible()) << "Escape closed About";
      TheDesktop().CloseWindow(FormAbout);
    }));
    steps.push_back(WaitUntil("About closes by its close box", [] { return !FormAbout->Visible(); }));
  }
  // The exercise screen, left by Escape.
  steps.push_back(Do([] { TheDesktop().Click(Form2->SpeedButton10); }));
  steps.push_back(WaitUntil("the exercise screen shows", [] { return Shown(Form1); }));
  steps.push_back(Do([&] { desktop.PressKeys({{VK_ESCAPE}}); }));
  steps.push_back(WaitUntil("Escape leaves the exercise screen", [] { return Form1 && !Form1->Visible(); }));
  steps.push_back(Do([&] { desktop.CloseWindow(Form2); }));
  EXPECT_EQ(desktop.Run(std::move(steps)), 0);
}
