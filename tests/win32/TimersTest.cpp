// The deadline timer on the real message loop: a 1 ms timer ticks in the
// program's own loops, a message box's among them, and each tick reaches the
// window before the next is handled.
#include "ExtCtrls.h"
#include "Dialogs.h"
#include "Win32Desktop.h"

namespace {

TEST(Win32Timers, MillisecondTimerTicksAlsoUnderAMessageBoxOpenedByATick) {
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
      .WaitUntil("a message box opens", [] { return OpenMessageBox() != nullptr; })
      .WaitUntil("the timer ticks under the box", [&] { return ticks >= ticks_before_box + 20; })
      .Do([] { PressBoxButton(OpenMessageBox(), L"OK"); })
      .WaitUntil("the box closes", [] { return OpenMessageBox() == nullptr; })
      .Do([&] {
        fast->SetEnabled(false);
        const int stopped_at = ticks;
        // Long enough for a dozen ticks of a timer that failed to stop; the
        // loop keeps running meanwhile.
        const ULONGLONG until = GetTickCount64() + 20;
        while (GetTickCount64() < until) backend->ProcessMessages();
        EXPECT_EQ(ticks, stopped_at);
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// Each tick's state is on the screen before the next tick is handled: a tick
// that recolours the stage finds the previous tick's colour drawn.
TEST(Win32Timers, EachTickIsDrawnBeforeTheNextIsHandled) {
  constexpr TColor kColours[] = {clRed, clWhite, clBlack};
  int ticks = 0;
  int mismatches = 0;
  TTimer* timer = nullptr;
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] { Click(Form2->SpeedButton10); })
      .WaitUntil("the exercise screen shows", [] { return Shown(Form1); })
      .Do([&] {
        timer = new TTimer(Form1);
        timer->OnTimer = [&](TObject*) {
          if (ticks > 0) {
            // What the previous tick set is what the window shows now.
            const RECT stage = ClientRectOf(Form1->Panel5);
            HDC dc = GetDC(WindowOf(Form1));
            const COLORREF seen = GetPixel(dc, (stage.left + stage.right) / 2, (stage.top + stage.bottom) / 2);
            ReleaseDC(WindowOf(Form1), dc);
            const TColor expected = kColours[(ticks - 1) % 3];
            if (seen != RGB(RedOf(expected), GreenOf(expected), BlueOf(expected))) ++mismatches;
          }
          Form1->Panel5->SetColor(kColours[ticks % 3]);
          if (++ticks == 60) timer->SetEnabled(false);
        };
        timer->SetInterval(1);
      })
      .WaitUntil("sixty ticks", [&] { return ticks >= 60; })
      .Do([] { Click(Form1->SpeedButton1); })
      .WaitUntil("the exercise screen is closed", [] { return !Shown(Form1); })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
