/*
 * Maps lesson numbers 1 to 5 onto the exercise screen's buttons and timers, and starts a lesson by
 * queuing the box answers before the click that raises the boxes.
 */
#include "Lessons.h"

#include "Unit_warning.h"

TSpeedButton* LessonButton(const TForm1& screen, int lesson) {
  TSpeedButton* const buttons[] = {screen.SpeedButton2, screen.SpeedButton3, screen.SpeedButton4,
                                   screen.SpeedButton5, screen.SpeedButton6};
  return buttons[lesson - 1];
}

TTimer* LessonTimer(const TForm1& screen, int lesson) { return LessonTimers(screen)[static_cast<std::size_t>(lesson - 1)]; }

std::array<TTimer*, kLessons> LessonTimers(const TForm1& screen) {
  return {screen.Timer1, screen.Timer2, screen.Timer3, screen.Timer4, screen.Timer5};
}

void TakeFlashWarningWhenShown(toolkit::sim::SimBackend& sim) {
  sim.on_shown = [&sim](TForm* form) {
    // Queued with Next, so the click comes after the shown callback has returned, not from inside
    // it.
    if (form == FormWarning) sim.Next([&sim] { sim.Click(FormWarning->SpeedButton1); });
  };
}

bool StartLessonOn(toolkit::sim::SimBackend& sim, int lesson) {
  TakeFlashWarningWhenShown(sim);
  sim.Answer(mrYes);
  sim.Answer(mrOk);
  return sim.Click(LessonButton(*Form1, lesson));
}
