// The five lessons of an exercise screen, as the tests reach them: the button
// that starts each, the timer that runs it, and the start itself.
#pragma once

#include <array>

#include "SimBackend.h"
#include "Unit1.h"

constexpr int kLessons = 5;

// Lesson 1 to 5.
TSpeedButton* LessonButton(const TForm1& screen, int lesson);
TTimer* LessonTimer(const TForm1& screen, int lesson);
std::array<TTimer*, kLessons> LessonTimers(const TForm1& screen);

// From now on the photosensitivity warning, when it comes, is read and taken
// with its button at once, as a user would before a lesson.
void TakeFlashWarningWhenShown(toolkit::sim::SimBackend& sim);

// Presses the lesson's button on the exercise screen Form1 of any simulated
// desktop, with Yes to the question and OK to the instruction queued.
// Returns false when the button cannot be reached.
bool StartLessonOn(toolkit::sim::SimBackend& sim, int lesson);
