// Long and unusual use: a random user, odd displays, many openings.
#include <random>
#include <set>

#include "ProgramFixture.h"
#include "Random.h"
#include "Unit_warning.h"

namespace {

// Buttons a user could click at this moment. Under a modal window the launcher is disabled, so its
// buttons drop out. The list goes stale with the next click or close and is rebuilt for each
// action.
std::vector<TSpeedButton*> ReachableButtons() {
  std::vector<TSpeedButton*> buttons;
  for (TForm* form : Application->Forms()) {
    if (!form->Visible() || !form->Enabled()) continue;
    for (TComponent* c : form->Components())
      if (auto* b = dynamic_cast<TSpeedButton*>(c); b && b->Showing() && b->Enabled()) buttons.push_back(b);
  }
  return buttons;
}

// Includes the start-up instance and the closed screens, since closed forms stay in
// Application->Forms().
std::vector<TForm1*> ExerciseScreens() {
  std::vector<TForm1*> screens;
  for (TForm* f : Application->Forms())
    if (auto* s = dynamic_cast<TForm1*>(f)) screens.push_back(s);
  return screens;
}

}  // namespace

// Plays random clicks, box answers, window closes and waits of up to several
// minutes, checking after every action what must always hold.
TEST(RandomUser, TenThousandActionsKeepTheProgramSound) {
  // A fixed seed with plain remainders of mt19937, whose sequence the standard lays down, makes
  // the run repeatable. Script and box answers draw from the same generator, so one more or one
  // fewer draw changes all that follows.
  const unsigned seed = 20261214;
  std::mt19937 rng(seed);
  toolkit::sim::SimBackend sim;
  std::string failure;
  std::set<TTimer*> watched;
  int ticks = 0;
  int lessons_finished = 0;

  // Keeps the first failure only, as later ones may just follow from it.
  const auto fail = [&](const std::string& what) {
    if (failure.empty()) failure = what + " (replay with seed " + std::to_string(seed) + ")";
  };
  const auto check = [&](const char* when) {
    if (!failure.empty() || !Application) return;
    // The one window that may stand over the exercise screen: the warning.
    const auto& stack = Application->ModalStack();
    if (stack.size() > 2 || (stack.size() == 2 && stack.back() != FormWarning))
      fail(std::string(when) + ": two modal windows over the launcher");
    // The launcher must be enabled exactly when nothing is modal; a mismatch in either direction
    // fails.
    if (Form2 && Form2->Enabled() != (Application->ModalLevel() == 0))
      fail(std::string(when) + ": the launcher is enabled while something is modal, or the other way round");
    for (TForm1* s : ExerciseScreens()) {
      if (s->Closed())
        for (TTimer* t : LessonTimers(*s))
          if (t->Enabled()) fail(std::string(when) + ": a closed exercise screen has " + t->Name() + " on");
      // StepCount is one global, so it is held only against the screen Form1 points to now, and
      // only while one of the lesson timers is on. On a display 768 high the limit with Timer5 on
      // is 968.
      if (s->Visible() && s == Form1) {
        const int height = Screen->Height();
        const int limit = s->Timer5->Enabled() ? height + 200 : (s->Timer3->Enabled() || s->Timer4->Enabled()) ? 450 : 440;
        if ((s->Timer1->Enabled() || s->Timer2->Enabled() || s->Timer3->Enabled() || s->Timer4->Enabled() ||
             s->Timer5->Enabled()) &&
            (StepCount < 0 || StepCount > limit))
          fail(std::string(when) + ": StepCount " + std::to_string(StepCount) + " out of its lesson's bounds");
      }
    }
  };
  // Every lesson timer of every screen checks that its screen is on display.
  const auto watch_new_timers = [&] {
    for (TForm1* s : ExerciseScreens())
      for (TTimer* t : LessonTimers(*s)) {
        // A timer is wrapped once. Wrapping it again at the next action would count its ticks
        // twice.
        if (!watched.insert(t).second) continue;
        auto tick = t->OnTimer;
        // s and tick change with the loops and are captured by value; the rest are locals of the
        // test, which outlive the run.
        t->OnTimer = [&, s, tick](TObject* sender) {
          ++ticks;
          if (!s->Visible() || s->Closed()) fail("a tick reached a hidden exercise screen");
          tick(sender);
          // No lesson ticks under the warning.
          if (Application->ModalStack().size() > 1) fail("after a tick: two modal windows over the launcher");
        };
      }
  };
  sim.responder = [&](const toolkit::MessageBoxRequest& box) {
    if (box.text.rfind("Занятие окончено", 0) == 0) ++lessons_finished;
    // The escape result joins the buttons' results, so a box can also be dismissed. If a button
    // gives the same result, that answer becomes likelier.
    std::vector<TModalResult> answers{box.escape_result};
    for (const auto& b : box.buttons) answers.push_back(b.result);
    // Mostly Yes to the confirmation, so that lessons do run.
    if (box.type == TMsgDlgType::mtConfirmation && rng() % 4 != 0) answers = {mrYes};
    // Braces fix the order of the two draws, answer first and delay second; as arguments of an
    // ordinary call their order would be unspecified and replays could differ.
    return toolkit::sim::BoxAnswer{answers[rng() % answers.size()], Ms(static_cast<long long>(rng() % 3000))};
  };

  // The whole script is queued before the program starts. Of the delays, about 60% are under 0.2
  // seconds, 30% under 5 seconds and the rest under 5 minutes.
  for (int action = 0; action < 10'000; ++action) {
    const unsigned kind = rng() % 100;
    Nanos delay = 0;
    if (kind < 60)
      delay = Ms(rng() % 200);
    else if (kind < 90)
      delay = Ms(rng() % 5'000);
    else
      delay = Ms(rng() % 300'000);
    // Drawn while queuing and captured by value. The last digit picks the kind of action and the
    // remaining digits the target: 123 means a click, and among five buttons the one at index 12 %
    // 5 = 2.
    const unsigned what = rng();
    sim.After(delay, [&, what] {
      watch_new_timers();
      check("before an action");
      if (!failure.empty()) return;
      const auto buttons = ReachableButtons();
      std::vector<TForm*> closable;
      for (TForm* f : Application->Forms())
        if (f->Visible() && f->Enabled()) closable.push_back(f);
      // Closing the launcher ends the program: keep it for the end.
      closable.erase(std::remove(closable.begin(), closable.end(), Form2), closable.end());
      // Digits 0 to 6 click and 7 or 8 close a window; 9 does nothing, which leaves time to pass.
      // With no button to click, 0 to 6 fall through to closing a window.
      if (what % 10 < 7 && !buttons.empty()) {
        sim.Click(buttons[what / 10 % buttons.size()]);
      } else if (what % 10 < 9 && !closable.empty()) {
        sim.CloseWindow(closable[what / 10 % closable.size()]);
      }
      // Repeated after the action so that a screen it has opened is watched without waiting for
      // the next one.
      watch_new_timers();
      check("after an action");
    });
  }
  EXPECT_EQ(RunProgram(sim), 0);
  EXPECT_TRUE(failure.empty()) << failure;
  EXPECT_TRUE(sim.ScriptExhausted());
  // The run must have exercised the lessons, not just the launcher.
  EXPECT_GT(ticks, 10'000);
  EXPECT_GT(lessons_finished, 0);
  std::cout << "random user: " << ticks << " ticks, " << lessons_finished << " lessons finished, "
            << sim.Boxes().size() << " boxes\n";
}

// Every lesson runs to its end on displays from none at all to 4K.
TEST(OddDisplays, EveryLessonRunsToItsEndOnAnyDisplay) {
  const TSize displays[] = {{0, 0}, {1, 1}, {800, 600}, {1024, 768}, {1920, 1080}, {3840, 2160}};
  for (const TSize display : displays) {
    for (int lesson = 1; lesson <= 5; ++lesson) {
      SCOPED_TRACE(std::to_string(display.cx) + "x" + std::to_string(display.cy) + " lesson " +
                   std::to_string(lesson));
      toolkit::sim::SimBackend sim(display);
      int ticks = 0;
      bool finished = false;
      std::uint64_t seed_at_start = 0;
      sim.After(0, [&] { ASSERT_TRUE(sim.Click(Form2->SpeedButton10)); });
      sim.After(0, [&] {
        // Taken before the lesson starts, so that a draw made while starting it would show as
        // well.
        seed_at_start = RandSeed;
        ASSERT_TRUE(StartLessonOn(sim, lesson));
        // Replaces the handler in the same step that starts the lesson, to have the count begin
        // with it.
        TTimer* timer = LessonTimer(*Form1, lesson);
        auto tick = timer->OnTimer;
        timer->OnTimer = [&ticks, tick](TObject* s) {
          ++ticks;
          tick(s);
        };
        sim.responder = [&](const toolkit::MessageBoxRequest& box) {
          // Overwritten by each box, so in the end it tells whether the last one announced the end
          // of the lesson.
          finished = box.text.rfind("Занятие окончено", 0) == 0;
          return toolkit::sim::BoxAnswer{mrOk, 0};
        };
      });
      // Simulated time, which must outlast the longest lesson: 2160 + 200 = 2360 ticks on the
      // tallest display, so up to about 254 ms a tick.
      sim.Wait(Ms(600'000));
      sim.After(0, [&] { sim.CloseWindow(Form2); });
      EXPECT_EQ(RunProgram(sim), 0);
      EXPECT_TRUE(finished);
      // Only lesson 5 depends on the display: 200 ticks with no height, 968 at 768.
      const int expected_ticks[] = {881, 880, 900, 901, display.cy + 200};
      EXPECT_EQ(ticks, expected_ticks[lesson - 1]);
      // With no display height, lesson 4's only draw never advances the generator.
      if (lesson == 4 && display.cy == 0) {
        EXPECT_EQ(RandSeed, seed_at_start);
      }
    }
  }
}

// A thousand openings of every window in one run.
TEST(LongRun, OpeningAndClosingEveryWindowAThousandTimes) {
  toolkit::sim::SimBackend sim;
  TSpeedButton* TForm2::*const buttons[] = {&TForm2::SpeedButton1, &TForm2::SpeedButton2, &TForm2::SpeedButton3,
                                            &TForm2::SpeedButton4, &TForm2::SpeedButton5, &TForm2::SpeedButton6,
                                            &TForm2::SpeedButton7, &TForm2::SpeedButton9, &TForm2::SpeedButton10};
  int opened = 0;
  // Comparing neighbours is enough to catch a reused window, because closed forms are kept and
  // their addresses stay taken.
  TForm* previous = nullptr;
  for (int i = 0; i < 1000; ++i) {
    for (auto button : buttons) {
      // button is captured by value because it changes with the loop; the steps run only later, in
      // RunProgram.
      sim.After(Ms(50), [&, button] { ASSERT_TRUE(sim.Click(Form2->*button)); });
      sim.After(Ms(50), [&] {
        TForm* window = Application->ActiveForm();
        ASSERT_NE(window, nullptr);
        EXPECT_NE(window, previous) << "every opening is a new window";
        EXPECT_TRUE(window->Modal());
        EXPECT_FALSE(Form2->Enabled());
        previous = window;
        ++opened;
        // The exercise screen by its own close button, the others by their
        // close boxes.
        if (window == Form1) {
          ASSERT_TRUE(sim.Click(Form1->SpeedButton1));
        } else {
          ASSERT_TRUE(sim.CloseWindow(window));
        }
      });
    }
  }
  sim.After(0, [&] {
    // Ten start-up forms plus 9 buttons times 1000 rounds. One start-up exercise screen and 1000
    // opened ones make the 1001 below.
    EXPECT_EQ(Application->Forms().size(), 10u + 9000u);
    EXPECT_EQ(ExerciseScreens().size(), 1001u);
    EXPECT_EQ(Application->ModalLevel(), 0);
    EXPECT_TRUE(Form2->Active());
    EXPECT_TRUE(Form2->Enabled());
    for (TForm* f : Application->Forms()) {
      if (f != Form2) {
        EXPECT_FALSE(f->Visible());
      }
    }
    sim.CloseWindow(Form2);
  });
  EXPECT_EQ(RunProgram(sim), 0);
  EXPECT_EQ(opened, 9000);
  // The backend has released the 9000 closed windows even though Application still listed their
  // forms in the last step.
  EXPECT_EQ(sim.ReleasedForms().size(), 9000u);
  EXPECT_FALSE(sim.ScriptExhausted());
  EXPECT_TRUE(sim.Boxes().empty());
}
