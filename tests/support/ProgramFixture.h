// Runs the whole program on the simulated desktop: a script of user actions
// and box answers, played in virtual time.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Dialogs.h"
#include "Lessons.h"
#include "SimBackend.h"

using toolkit::sim::Ms;

class ProgramTest : public ::testing::Test {
 protected:
  toolkit::sim::SimBackend sim{{1024, 768}};

  // Every run here reads and takes the warning before its first lesson; the
  // tests of the warning itself turn this off.
  ProgramTest() { TakeFlashWarningWhenShown(sim); }

  // Runs the program to its end and checks that it ended by the launcher's
  // close box rather than by running out of script.
  void RunToExit() {
    sim.After(0, [this] { EXPECT_TRUE(sim.CloseWindow(Form2)) << "the launcher cannot be closed"; });
    EXPECT_EQ(RunProgram(sim), 0);
    EXPECT_FALSE(sim.ScriptExhausted()) << "the program waited for input the script did not give";
  }

  // A step that runs `check` in the program's loop.
  void Then(std::function<void()> check) { sim.After(0, std::move(check)); }

  // Clicks "Старт"; the exercise screen's loop runs the rest of the script.
  void OpenExerciseScreen() {
    Then([this] { ASSERT_TRUE(sim.Click(Form2->SpeedButton10)); });
  }

  // Presses a lesson button (1 to 5) and answers Yes, then OK.
  void StartLesson(int lesson) {
    Then([this, lesson] { ASSERT_TRUE(StartLessonOn(sim, lesson)); });
  }

  void CloseExerciseScreen() {
    Then([this] { ASSERT_TRUE(sim.Click(Form1->SpeedButton1)); });
  }
};

// Readable failure messages for geometry.
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "{" << r.Left << ", " << r.Top << ", " << r.Width() << " x " << r.Height() << "}";
}
inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
