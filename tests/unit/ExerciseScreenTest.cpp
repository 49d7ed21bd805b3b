// The exercise screen: full-screen bounds, the layout of its bars and stage
// on a full screen, the proportional places of the stage's controls, closing.
#include "ProgramFixture.h"

namespace {

// What one display size should give. The bars and the stage are compared with BoundsRect, which is
// relative to the parent; the close button and labels with ScreenRect, because they sit inside
// bars. Label tops near 735 only make sense on the screen, as the bottom bar is 41 high.
struct ScreenLayout {
  TSize screen;
  TRect top_bar, bottom_bar, lesson_bar, right_bar, stage;
  TRect close_button;  // screen coordinates
  TPoint label1, label2;
};

// Reads Form1 when called, so it has to run in a step after the exercise screen has opened. The
// size goes into each message because the same checks serve all displays.
void ExpectIdleLayout(const ScreenLayout& e) {
  const std::string where = std::to_string(e.screen.cx) + "x" + std::to_string(e.screen.cy);
  EXPECT_EQ(Form1->BoundsRect(), Bounds(0, 0, e.screen.cx, e.screen.cy)) << where;
  EXPECT_EQ(Form1->Panel4->BoundsRect(), e.top_bar) << where;
  EXPECT_EQ(Form1->Panel1->BoundsRect(), e.bottom_bar) << where;
  EXPECT_EQ(Form1->PanelLeft->BoundsRect(), e.lesson_bar) << where;
  EXPECT_EQ(Form1->PanelRight->BoundsRect(), e.right_bar) << where;
  EXPECT_EQ(Form1->Panel5->BoundsRect(), e.stage) << where;
  EXPECT_EQ(Form1->SpeedButton1->ScreenRect(), e.close_button) << where;
  EXPECT_EQ((TPoint{Form1->Label1->ScreenRect().Left, Form1->Label1->ScreenRect().Top}), e.label1) << where;
  EXPECT_EQ((TPoint{Form1->Label2->ScreenRect().Left, Form1->Label2->ScreenRect().Top}), e.label2) << where;
}

}  // namespace

// Joins the program fixture to a parameter, so each display size gets its own simulated desktop
// and its own run.
class ExerciseLayoutTest : public ProgramTest, public ::testing::WithParamInterface<ScreenLayout> {};

TEST_P(ExerciseLayoutTest, BarsStageAndAnchoredControlsOnAFullScreen) {
  const ScreenLayout e = GetParam();
  // Set before the program starts, so the screen is built for this size and not resized to it.
  sim.SetScreenSize(e.screen);
  OpenExerciseScreen();
  // Capturing e by reference holds because the step runs inside RunToExit, before this body
  // returns.
  Then([&] { ExpectIdleLayout(e); });
  CloseExerciseScreen();
  RunToExit();
}

// The figures follow from fixed bars: the stage is 1024 - 161 - 73 = 790 wide and 768 - 41 - 41 =
// 686 high, and on the small display 566 by 518. Anchored controls keep their distance from the
// far edges: the close button ends 18 px from the right on both (1024 - 1006, 800 - 782), and
// Label1 starts 64 px from the right and 33 from the bottom.
INSTANTIATE_TEST_SUITE_P(
    Displays, ExerciseLayoutTest,
    ::testing::Values(ScreenLayout{{1024, 768},
                                   Bounds(0, 0, 1024, 41),
                                   Bounds(0, 727, 1024, 41),
                                   Bounds(0, 41, 161, 686),
                                   Bounds(951, 41, 73, 686),
                                   Bounds(161, 41, 790, 686),
                                   Bounds(959, 8, 47, 22),
                                   {960, 735},
                                   {890, 735}},
                      ScreenLayout{{800, 600},
                                   Bounds(0, 0, 800, 41),
                                   Bounds(0, 559, 800, 41),
                                   Bounds(0, 41, 161, 518),
                                   Bounds(727, 41, 73, 518),
                                   Bounds(161, 41, 566, 518),
                                   Bounds(735, 8, 47, 22),
                                   {736, 567},
                                   {666, 567}}));

using ExerciseScreenTest = ProgramTest;

TEST_F(ExerciseScreenTest, DuringALessonTheStageSpansTheWidthAndKeepsItsControlsInProportion) {
  OpenExerciseScreen();
  StartLesson(1);
  Then([] {
    EXPECT_FALSE(Form1->PanelLeft->Visible());
    EXPECT_FALSE(Form1->PanelRight->Visible());
    // With both side bars hidden the stage takes the full 1024, not 790; the top and bottom bars
    // stay, so its top and height are those of the idle screen.
    EXPECT_EQ(Form1->Panel5->BoundsRect(), Bounds(0, 41, 1024, 686));
    // The signal panel ends at 338 + 273 = 611 across and 188 + 153 = 341 down; the word to its
    // right starts at 620 and the one below it at 364.
    EXPECT_EQ(Form1->Panel6->BoundsRect(), Bounds(338, 188, 273, 153));
    const struct {
      TLabel* label;
      TPoint at;
    } words[] = {{Form1->LabelTishina4, {217, 253}},
                 {Form1->LabelTishina2, {620, 253}},
                 {Form1->LabelTishina3, {418, 122}},
                 {Form1->LabelTishina1, {418, 364}}};
    const TRect panel = Form1->Panel6->BoundsRect();
    for (const auto& w : words) {
      EXPECT_EQ((TPoint{w.label->Left(), w.label->Top()}), w.at) << w.label->Caption();
      // The words lie around the signal panel, never on it.
      const TRect r = w.label->BoundsRect();
      // Strict comparisons, so rectangles that merely share an edge do not count as overlapping.
      // Both axes must overlap: LabelTishina3 shares columns with the panel, yet has to end by row
      // 188, where the panel begins.
      const bool overlaps =
          r.Left < panel.Right && panel.Left < r.Right && r.Top < panel.Bottom && panel.Top < r.Bottom;
      EXPECT_FALSE(overlaps) << w.label->Caption();
    }
  });
  CloseExerciseScreen();
  RunToExit();
}

TEST_F(ExerciseScreenTest, OnASmallDisplayTheSameRulesApply) {
  sim.SetScreenSize({800, 600});
  OpenExerciseScreen();
  StartLesson(2);
  // Full width again, and 600 - 41 - 41 = 518 high; lesson 2 hides the side bars as lesson 1 does.
  Then([] { EXPECT_EQ(Form1->Panel5->BoundsRect(), Bounds(0, 41, 800, 518)); });
  CloseExerciseScreen();
  RunToExit();
}

TEST_F(ExerciseScreenTest, DesignedStateOfANewScreen) {
  OpenExerciseScreen();
  Then([] {
    EXPECT_EQ(Form1->BorderStyle(), TFormBorderStyle::bsNone);
    for (TLabel* l : {Form1->LabelTishina1, Form1->LabelTishina2, Form1->LabelTishina3, Form1->LabelTishina4,
                      Form1->Capt_life, Form1->Capt_prinato})
      EXPECT_FALSE(l->Visible()) << l->Name();
    EXPECT_FALSE(Form1->Panel6->Visible());
    EXPECT_EQ(Form1->Panel6->Caption(), "КУРИМ?");
    EXPECT_EQ(Form1->Panel5->Cursor(), TCursor::crNo);
    // Opening the screen must not start a lesson: a timer enabled by the layout would tick before
    // a button is pressed.
    for (TTimer* timer : LessonTimers(*Form1)) EXPECT_FALSE(timer->Enabled()) << timer->Name();
    // Only the left 161 x 25 pixels of the title picture are seen.
    EXPECT_EQ(Form1->Image1->BoundsRect(), Bounds(0, 0, 161, 25));
    // The picture keeps its own 297 by 27 pixels, larger than the control, so it is cropped and
    // not scaled.
    EXPECT_EQ(Form1->Image1->Picture().Width(), 297);
    EXPECT_EQ(Form1->Image1->Picture().Height(), 27);
  });
  CloseExerciseScreen();
  RunToExit();
}

TEST_F(ExerciseScreenTest, CloseButtonClosesAtOnceWithoutAQuestion) {
  OpenExerciseScreen();
  CloseExerciseScreen();
  Then([] {
    // This step runs after the modal screen has ended, so the level is back to 0 and the launcher
    // has the focus again.
    EXPECT_EQ(Application->ModalLevel(), 0);
    EXPECT_TRUE(Form2->Active());
    EXPECT_FALSE(Form1->Visible());
  });
  RunToExit();
  // Checked after the whole run, so a box raised late, while the launcher was closing, would count
  // too.
  EXPECT_TRUE(sim.Boxes().empty());
}

// Escape is the way out of a flashing lesson: it closes the screen as "X"
// does, idle or in any lesson, with no message and no tick after it, and the
// launcher opens a new screen afterwards.
TEST_F(ExerciseScreenTest, EscapeClosesTheScreenAsItsCloseButtonDoes) {
  const int lessons[] = {0, 1, 2, 3, 4, 5};  // 0: idle
  for (const int lesson : lessons) {
    SCOPED_TRACE(lesson == 0 ? std::string("idle") : "lesson " + std::to_string(lesson));
    // A new desktop and program run for each case, so ticks, boxes and the warning's state do not
    // carry over. The fixture's warning handler is on sim, not on this desktop; StartLessonOn
    // installs one here.
    toolkit::sim::SimBackend desktop{{1024, 768}};
    // Kept outside the steps because Form1 points to another screen once the launcher opens one,
    // while the later checks still need the closed one.
    TForm1* closed = nullptr;
    std::uint64_t ticks_at_escape = 0;
    desktop.After(0, [&] { ASSERT_TRUE(desktop.Click(Form2->SpeedButton10)); });
    if (lesson != 0) desktop.After(0, [&] { ASSERT_TRUE(StartLessonOn(desktop, lesson)); });
    desktop.Wait(Ms(2000));
    desktop.After(0, [&] {
      closed = Form1;
      if (lesson != 0) {
        EXPECT_TRUE(LessonTimer(*Form1, lesson)->Enabled());
      }
      // Read just before the key, so that the comparison a virtual minute later catches even a
      // single late tick.
      ticks_at_escape = Application->Timers().TickCount();
      ASSERT_TRUE(desktop.PressKey(VK_ESCAPE));
    });
    desktop.After(0, [&] {
      EXPECT_FALSE(closed->Visible());
      EXPECT_TRUE(closed->Closed());
      for (TTimer* t : LessonTimers(*closed)) EXPECT_FALSE(t->Enabled()) << t->Name();
      // Stronger than the five checks above: no timer of the application is due, whichever form
      // owns it.
      EXPECT_FALSE(Application->Timers().NextDeadline().has_value());
      EXPECT_EQ(Application->ModalLevel(), 0);
      EXPECT_TRUE(Form2->Active());
    });
    desktop.Wait(Ms(60'000));
    desktop.After(0, [&] {
      EXPECT_EQ(Application->Timers().TickCount(), ticks_at_escape) << "a tick came after Escape";
      // Escape on the launcher does nothing.
      ASSERT_TRUE(desktop.PressKey(VK_ESCAPE));
      EXPECT_TRUE(Form2->Visible());
      ASSERT_TRUE(desktop.Click(Form2->SpeedButton10));
    });
    desktop.After(0, [&] {
      // Opening again makes a new screen; the closed one is not shown a second time.
      EXPECT_NE(Form1, closed);
      EXPECT_TRUE(Form1->Visible());
      EXPECT_TRUE(Form1->Active());
      ASSERT_TRUE(desktop.Click(Form1->SpeedButton1));
    });
    desktop.After(0, [&] { EXPECT_TRUE(desktop.CloseWindow(Form2)); });
    EXPECT_EQ(RunProgram(desktop), 0);
    EXPECT_FALSE(desktop.ScriptExhausted());
    // Only the start's question and get-ready boxes: no closing message.
    EXPECT_EQ(desktop.Boxes().size(), lesson == 0 ? 0u : 2u);
  }
}

TEST_F(ExerciseScreenTest, EscapeDoesNotReachTheScreenUnderAMessageBox) {
  OpenExerciseScreen();
  Then([this] {
    // The responder is called while the box is open, inside the Click below, which is the moment
    // when the key must find no window to take it. Answering No keeps the lesson from starting.
    sim.responder = [this](const toolkit::MessageBoxRequest&) {
      EXPECT_FALSE(sim.PressKey(VK_ESCAPE));
      return toolkit::sim::BoxAnswer{mrNo, 0};
    };
    ASSERT_TRUE(sim.Click(Form1->SpeedButton2));
    // Cleared because the responder belongs to this one box.
    sim.responder = nullptr;
    EXPECT_TRUE(Form1->Visible());
  });
  CloseExerciseScreen();
  RunToExit();
}

TEST_F(ExerciseScreenTest, ActivationAfterAMessageBoxCoversTheDisplayAgain) {
  OpenExerciseScreen();
  Then([this] {
    // The display changes while the confirmation box is open; the screen's
    // activation when the box closes covers the new display.
    sim.responder = [this](const toolkit::MessageBoxRequest&) {
      sim.SetScreenSize({1280, 1024});
      return toolkit::sim::BoxAnswer{mrNo, 0};
    };
    // Click returns after the box has been answered and closed, so the checks below already see
    // the result of the activation.
    ASSERT_TRUE(sim.Click(Form1->SpeedButton4));
    sim.responder = nullptr;
    EXPECT_EQ(Form1->BoundsRect(), Bounds(0, 0, 1280, 1024));
    EXPECT_TRUE(Form1->Active());
    // Answering No changed nothing else.
    EXPECT_TRUE(Form1->PanelLeft->Visible());
    EXPECT_FALSE(Form1->Timer3->Enabled());
  });
  Then([this] {
    // Activated again without a change: the bounds stay.
    const int flushes = sim.FlushCount();
    Form1->DoActivate();
    // Nothing waiting and no flush made: together they show that the repeated activation changed
    // nothing, neither at once nor put off until later.
    EXPECT_TRUE(Application->Sync().Unflushed().empty());
    EXPECT_EQ(sim.FlushCount(), flushes);
  });
  CloseExerciseScreen();
  RunToExit();
}
