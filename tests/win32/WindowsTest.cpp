// What the launcher, the reading pages and the exercise screen are to the
// window system, and what they show, on real windows.
#include <algorithm>

#include "Dialogs.h"
#include "ExtCtrls.h"

#include "Win32Desktop.h"

namespace {

// The extended style bits, cut to the 32 bits they are defined in, so that a test can mask them
// with a WS_EX_ constant.
DWORD ExStyle(HWND window) { return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)); }

// Waits for the launcher, checks its frame, size, place and colours in one step and closes it in
// the next. Closing Form2 is what lets Run return. The checks are EXPECTs, so one that fails still
// lets the closing step run.
TEST(Win32Launcher, IsTheTaskbarWindowAtItsDesignedSizeWithItsColours) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] {
        // A window never shown has no window.
        EXPECT_EQ(WindowOf(Form1), nullptr);
        HWND window = WindowOf(Form2);
        EXPECT_EQ(TitleOf(window), L"Зорвела");
        EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
        EXPECT_TRUE(ExStyle(window) & WS_EX_APPWINDOW) << "the launcher is the taskbar entry";
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        EXPECT_FALSE(style & WS_THICKFRAME) << "a dialog frame cannot be resized";
        EXPECT_FALSE(style & WS_MAXIMIZEBOX);
        EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0) << "the window carries the program's icon";
        EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);

        RECT client{};
        GetClientRect(window, &client);
        const int dpi = static_cast<int>(GetDpiForWindow(window));
        // Form sizes are in layout pixels, 96 to the inch, and window sizes in device pixels. At
        // 144 dpi a client width of 800 must give 800 * 144 / 96 = 1200. A client rectangle starts
        // at 0, 0, so right and bottom are its width and height.
        EXPECT_EQ(client.right, MulDiv(Form2->ClientWidth(), dpi, 96));
        EXPECT_EQ(client.bottom, MulDiv(Form2->ClientHeight(), dpi, 96));
        // Centred on the primary screen.
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        const int screen_width = GetSystemMetrics(SM_CXSCREEN);
        const int screen_height = GetSystemMetrics(SM_CYSCREEN);
        // The tolerance grows with the dpi: 2 layout pixels across are 3 at 144 dpi, and the 14
        // allowed down are 21.
        EXPECT_NEAR(origin.x + client.right / 2, screen_width / 2, 2 * dpi / 96);
        EXPECT_NEAR(origin.y + client.bottom / 2, screen_height / 2, 14 * dpi / 96) << "the frame's caption aside";

        const Screenshot shot(window);
        constexpr std::uint32_t kWindowColour = 0x4B4642;  // 75, 70, 66
        const auto at = [dpi](int logical) { return MulDiv(logical, dpi, 96); };
        EXPECT_TRUE(ColourAt(shot, at(745), at(300), kWindowColour)) << "the window beside the text box";
        EXPECT_TRUE(ColourAt(shot, at(730), at(478), kWindowColour)) << "the text box's background";
        const RECT start = ClientRectOf(Form2->SpeedButton10);
        int red = 0;
        for (int y = start.top; y < start.bottom; ++y)
          for (int x = start.left; x < start.right; ++x) {
            const std::uint32_t c = shot.At(x, y);
            // Counts strongly red pixels only. Pure 0xFF0000 passes, while an even blend with the
            // window colour, 0xA52321, fails with a red byte of 165. Soft letter edges therefore
            // do not count, and the test asks for just over 10 pixels instead of an exact number.
            if (((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 60) ++red;
          }
        EXPECT_GT(red, 10) << "the red bold Старт caption";
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

TEST(Win32Windows, APageIsOwnedByTheLauncherWhichItDisablesUntilItCloses) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] { Click(Form2->SpeedButton9); })
      .WaitUntil("About shows", [] { return Shown(FormAbout); })
      .Do([] {
        HWND about = WindowOf(FormAbout);
        EXPECT_EQ(GetWindow(about, GW_OWNER), WindowOf(Form2)) << "no taskbar entry of its own, kept above";
        EXPECT_FALSE(ExStyle(about) & WS_EX_APPWINDOW);
        EXPECT_FALSE(IsWindowEnabled(WindowOf(Form2))) << "the launcher is blocked";
        EXPECT_TRUE(IsWindowEnabled(about));
        EXPECT_EQ(GetForegroundWindow(), about);
        CloseWindow(FormAbout);
      })
      .WaitUntil("About is closed", [] { return !Shown(FormAbout); })
      .Do([] {
        // The launcher must be enabled again once About has gone, or it could take no more input
        // from the user.
        EXPECT_TRUE(IsWindowEnabled(WindowOf(Form2)));
        EXPECT_EQ(WindowOf(FormAbout), nullptr) << "a closed window gives its window back";
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// Runs the whole program once for each way out. The runs differ only in the step way.leave; the
// checks around it are shared, so both ways must close the screen and bring the launcher back to
// the foreground.
TEST(Win32ExerciseScreen, CoversThePrimaryMonitorAndLeavesWithEscapeOrItsX) {
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  // Form1 is read when the step runs, not when this table is built, which is before the program
  // starts.
  const Way ways[] = {
      {"Escape", [] { PressKey(Form1, VK_ESCAPE); }},
      {"X", [] { Click(Form1->SpeedButton1); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Script script;
    script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
        .Do([] { Click(Form2->SpeedButton10); })
        .WaitUntil("the exercise screen shows", [] { return Shown(Form1); })
        .Do([] {
          HWND screen = WindowOf(Form1);
          MONITORINFO monitor{};
          // GetMonitorInfoW fails unless cbSize tells it which structure it has been given.
          monitor.cbSize = sizeof monitor;
          // The primary monitor holds the desktop's origin, so the point 0, 0 finds it wherever
          // other monitors lie.
          GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
          RECT bounds{};
          GetWindowRect(screen, &bounds);
          // rcMonitor is the full area of the monitor; rcWork would leave out the taskbar.
          EXPECT_TRUE(EqualRect(&bounds, &monitor.rcMonitor)) << "the whole monitor, taskbar included";
          // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so comparing the masked value with
          // 0 demands that both are off.
          EXPECT_EQ(GetWindowLongPtrW(screen, GWL_STYLE) & WS_CAPTION, 0) << "no frame";
          // The stage is black and the bars their dark grey, as drawn.
          const Screenshot shot(screen);
          const RECT stage = ClientRectOf(Form1->Panel5);
          EXPECT_TRUE(ColourAt(shot, (stage.left + stage.right) / 2, (stage.top + stage.bottom) / 2, 0x000000));
        })
        .Do(way.leave)
        .WaitUntil("the exercise screen is closed", [] { return !Shown(Form1); })
        .Do([] { EXPECT_EQ(GetForegroundWindow(), WindowOf(Form2)); })
        .Do([] { CloseWindow(Form2); });
    EXPECT_EQ(script.Run(), 0);
  }
}

// A lesson ends with a message box from a tick, after which its screen
// closes in the same handler: the launcher is the foreground window again.
TEST(Win32ExerciseScreen, TheLauncherIsInFrontAgainAfterAClosingMessage) {
  // The box and the close belong to one tick, so the step that presses OK has to run in the box's
  // nested loop. Only then does ShowMessage return and Form1 close, which the waits after it watch
  // for.
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] { Click(Form2->SpeedButton10); })
      .WaitUntil("the exercise screen shows", [] { return Shown(Form1); })
      .Do([] {
        auto* last_tick = new TTimer(Form1);
        // The pointer is captured by value, since this step returns before the tick comes.
        last_tick->OnTimer = [last_tick](TObject*) {
          // Stopped before the box opens: ShowMessage runs a message loop, in which a 5 ms timer
          // would go on ticking and open box after box.
          last_tick->SetEnabled(false);
          ShowMessage("Конец");
          Form1->Close();
        };
        last_tick->SetInterval(5);
      })
      .WaitUntil("the closing message shows", [] { return OpenMessageBox() != nullptr; })
      .Do([] { PressBoxButton(OpenMessageBox(), L"OK"); })
      .WaitUntil("the exercise screen is closed", [] { return !Shown(Form1); })
      .WaitUntil("the launcher is in front", [] { return GetForegroundWindow() == WindowOf(Form2); })
      .Do([] { EXPECT_EQ(GetActiveWindow(), WindowOf(Form2)); })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

}  // namespace
