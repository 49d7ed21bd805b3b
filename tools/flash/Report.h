// The flash analysis of the five lessons, and its table.
#pragma once

#include <iosfwd>
#include <vector>

#include "LessonFrames.h"

namespace flash {

struct LessonVerdict {
  int lesson = 0;
  Display display;
  Nanos length = 0;  // from the timer's start to the screen's close
  Verdict verdict;
};

LessonVerdict AnalyseLesson(int lesson, const Display& display);
std::vector<LessonVerdict> AnalyseLessons(const Display& display);

// "3:21.4": minutes, seconds and tenths.
std::string Clock(Nanos t);

// Flashes a second: "21" or "21.5".
std::string Number(double flashes);

// A Markdown table, one row per lesson, headed by the display it was
// measured on.
void PrintTable(std::ostream& out, const std::vector<LessonVerdict>& lessons);

}  // namespace flash
