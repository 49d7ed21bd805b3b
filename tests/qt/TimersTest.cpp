// The deadline timer on the real event loop.
#include "QtDesktop.h"

namespace {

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
        backend->WakeAt(0);
      })
      .WaitUntil("the timer ticks", [&ticks] { return ticks >= 2; })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

}  // namespace
