// The deadline timer on the real message loop: each tick reaches the window
// before the next is handled.
#include "ExtCtrls.h"
#include "Win32Desktop.h"

namespace {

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
