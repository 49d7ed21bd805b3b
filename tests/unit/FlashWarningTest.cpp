// The photosensitivity warning before the first lesson of a run: it comes
// before the lesson's question, nothing flashes under it, and only taking it
// lets a lesson start.
#include "FlashWarningText.h"
#include "ProgramFixture.h"
#include "Unit_warning.h"

namespace {

class FlashWarningTest : public ProgramTest {
 protected:
  FlashWarningTest() { sim.on_shown = nullptr; }  // each test answers the warning itself

  bool AnyLessonTimerOn() const {
    for (TTimer* t : LessonTimers(*Form1))
      if (t->Enabled()) return true;
    return false;
  }
};

}  // namespace

TEST_F(FlashWarningTest, ComesBeforeTheQuestionWithTheMeasuredTextAndHoldsTheLesson) {
  bool checked = false;
  sim.on_shown = [&](TForm* form) {
    if (form != FormWarning) return;
    sim.Next([&] {
      checked = true;
      EXPECT_TRUE(FormWarning->Modal());
      EXPECT_EQ(FormWarning->ModalOwner(), Form1);
      EXPECT_EQ(FormWarning->Caption(), kFlashWarningTitle);
      EXPECT_EQ(FormWarning->Label1->Caption(), kFlashWarningTitle);
      const std::string text = FormWarning->Memo1->Text();
      for (const char* paragraph : kFlashWarningParagraphs) EXPECT_NE(text.find(paragraph), std::string::npos);
      for (const char* words : {"Занятия 1, 2, 3 и 4", "насыщенным красным", "Escape", "«назад»", "закройте один глаз",
                                "головокружении"})
        EXPECT_NE(text.find(words), std::string::npos) << words;
      EXPECT_TRUE(sim.Boxes().empty()) << "the lesson's question came before the warning";
      EXPECT_FALSE(AnyLessonTimerOn());
      EXPECT_FALSE(Form1->Panel6->Visible());
      EXPECT_FALSE(sim.Click(Form1->SpeedButton3)) << "the exercise screen is blocked under the warning";
      // A while later, still nothing has started.
      sim.Next([&] { ASSERT_TRUE(sim.Click(FormWarning->SpeedButton1)); });
      sim.Next([&] { EXPECT_FALSE(AnyLessonTimerOn()) << "a lesson started under the warning"; });
      sim.Busy(Ms(5000));
    });
  };
  OpenExerciseScreen();
  Then([&] {
    sim.Answer(mrYes);
    sim.Answer(mrOk);
    ASSERT_TRUE(sim.Click(Form1->SpeedButton2));
  });
  Then([&] {
    EXPECT_TRUE(checked);
    EXPECT_TRUE(FlashWarningTaken());
    ASSERT_EQ(sim.Boxes().size(), 2u);
    EXPECT_EQ(sim.Boxes()[0].request.text, "Запустить занятие №1");
    EXPECT_TRUE(Form1->Timer1->Enabled());
  });
  CloseExerciseScreen();
  RunToExit();
}

// Each way of leaving the warning, by mouse, key and close box: taking it
// starts the lesson's question; closing it starts nothing and it comes again.
TEST_F(FlashWarningTest, TakenByItsButtonOrEnterClosedByEscapeOrItsCloseBox) {
  const struct {
    const char* how;
    std::function<bool(toolkit::sim::SimBackend&)> act;
    bool taken;
  } cases[] = {
      {"button", [](auto& s) { return s.Click(FormWarning->SpeedButton1); }, true},
      {"Enter", [](auto& s) { return s.PressKey(VK_RETURN); }, true},
      {"Space", [](auto& s) { return s.PressKey(VK_SPACE); }, true},
      {"Escape", [](auto& s) { return s.PressKey(VK_ESCAPE); }, false},
      {"close box", [](auto& s) { return s.CloseWindow(FormWarning); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    toolkit::sim::SimBackend local;
    int shown = 0;
    local.on_shown = [&](TForm* form) {
      if (form != FormWarning) return;
      ++shown;
      local.Next([&] { EXPECT_TRUE(c.act(local)); });
    };
    local.After(0, [&] { ASSERT_TRUE(local.Click(Form2->SpeedButton10)); });
    local.After(0, [&] {
      if (c.taken) {
        local.Answer(mrYes);
        local.Answer(mrOk);
      }
      ASSERT_TRUE(local.Click(Form1->SpeedButton6));
      EXPECT_EQ(Form1->Timer5->Enabled(), c.taken);
      EXPECT_EQ(local.Boxes().size(), c.taken ? 2u : 0u);
      EXPECT_EQ(FlashWarningTaken(), c.taken);
      // Pressed again: the warning comes again only if it was not taken.
      if (!c.taken) {
        ASSERT_TRUE(local.Click(Form1->SpeedButton6));
      }
    });
    local.After(0, [&] { local.Click(Form1->SpeedButton1); });
    local.After(0, [&] { local.CloseWindow(Form2); });
    EXPECT_EQ(RunProgram(local), 0);
    EXPECT_EQ(shown, c.taken ? 1 : 2);
  }
}

// Once a run: the next exercise screen's lessons start without it; the next
// run of the program shows it again.
TEST_F(FlashWarningTest, OncePerRun) {
  for (int run = 0; run < 2; ++run) {
    toolkit::sim::SimBackend local;
    int shown = 0;
    local.on_shown = [&](TForm* form) {
      if (form == FormWarning) local.Next([&] {
          ++shown;
          local.Click(FormWarning->SpeedButton1);
        });
    };
    for (int lesson : {2, 4}) {
      local.After(0, [&] { ASSERT_TRUE(local.Click(Form2->SpeedButton10)); });
      local.After(0, [&, lesson] {
        local.Answer(mrYes);
        local.Answer(mrOk);
        ASSERT_TRUE(local.Click(LessonButton(*Form1, lesson)));
        EXPECT_TRUE(LessonTimer(*Form1, lesson)->Enabled());
      });
      local.After(0, [&] { ASSERT_TRUE(local.Click(Form1->SpeedButton1)); });
    }
    local.After(0, [&] { local.CloseWindow(Form2); });
    EXPECT_EQ(RunProgram(local), 0);
    EXPECT_EQ(shown, 1) << "run " << run;
  }
}
