// The deadline timer on the real event loop.
#include "QtDesktop.h"

namespace {

TEST(QtTimers, MillisecondTimerTicksAlsoUnderAMessageBoxOpenedByATick) {
  int ticks = 0;
  int ticks_before_box = 0;
  TTimer* fast = nullptr;
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([&] {
        fast = new TTimer(Form2);
        fast->OnTimer = [&ticks](TObject*) { ++ticks; };
        fast->SetInterval(1);
      })
      .WaitUntil("the timer ticks", [&ticks] { return ticks >= 20; })
      .Do([&] {
        auto* opener = new TTimer(Form2);
        opener->OnTimer = [opener, &ticks, &ticks_before_box](TObject*) {
          opener->SetEnabled(false);
          ticks_before_box = ticks;
          ShowMessage("Пауза");
        };
        opener->SetInterval(5);
      })
      .WaitUntil("a message box opens", [] { return QApplication::activeModalWidget() != nullptr; })
      .WaitUntil("the timer ticks under the box", [&] { return ticks >= ticks_before_box + 20; })
      .Do([] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); })
      .WaitUntil("the box closes", [] { return QApplication::activeModalWidget() == nullptr; })
      .Do([&] {
        fast->SetEnabled(false);
        const int stopped_at = ticks;
        // Long enough for a dozen ticks of a timer that failed to stop.
        QTest::qWait(20);
        EXPECT_EQ(ticks, stopped_at);
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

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
