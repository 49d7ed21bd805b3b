// The lessons as the screen shows them: each run by the program's own
// exercise screen on the simulated desktop, in virtual time, with the state
// of the screen taken at every paint.
#pragma once

#include "FlashAnalysis.h"

namespace flash {

constexpr int kLessonCount = 5;

struct LessonRecording {
  int lesson = 0;
  Nanos start = 0;  // when the lesson's timer was switched on
  Nanos end = 0;    // when the exercise screen closed
  std::vector<State> states;
};

// Opens the exercise screen from the launcher, starts lesson 1 to 5 (Yes to
// the question, OK to the instruction) and records every paint of the
// exercise screen until the lesson ends and the screen closes. Each control
// is counted as the rectangle it fills; the glyphs of its text are not.
LessonRecording RecordLesson(int lesson, const Display& display);

}  // namespace flash
