// The real program on real windows under the Win32 API: one backend for the
// whole test program, a script of steps run from the program's own message
// loop, and ways to use and look at the windows as a person would.
#pragma once

#include <gtest/gtest.h>

#include "WinApi.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <string>

#include "Forms.h"
#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit_about.h"
#include "Win32Backend.h"

extern toolkit::win32::Win32Backend* backend;

// Steps run from the program's own message loop, since RunProgram returns
// only when the launcher closes. Each step queues the next before it runs,
// so a step that opens a modal window has its successors run inside that
// window's loop.
class Script {
 public:
  Script& Do(std::function<void()> action);
  Script& WaitUntil(std::string what, std::function<bool()> condition);
  // Runs the program until the last step has ended it; returns its result.
  int Run();

 private:
  struct Step {
    std::function<void()> action;
    std::function<bool()> condition;
    std::string what;
  };
  void Queue(unsigned delay_ms);
  void Next();
  static void CALLBACK Tick(HWND, UINT, UINT_PTR id, DWORD);
  static void Stop();

  std::deque<Step> steps_;
  // The thread timers that run the next step.
  std::set<UINT_PTR> timers_;
  ULONGLONG waiting_since_ = 0;
  bool finished_ = false;
};

HWND WindowOf(const TForm* form);
// The control is on a window that shows, and shows on it.
bool Shown(const TControl* control);
void CloseWindow(const TForm* form);
// A left click in the middle of a control, as the mouse would give it.
void Click(const TControl* control);
// A key pressed while a window is active.
void PressKey(const TForm* form, WPARAM key);
// The control's rectangle in its window's client area, in window pixels.
RECT ClientRectOf(const TControl* control);

// The message box that is up, if any, and its button of a caption.
HWND OpenMessageBox();
std::wstring TitleOf(HWND window);
// Presses the box's button of this caption; false when it has none.
bool PressBoxButton(HWND box, const std::wstring& caption);

// A window's client area as it is on the screen, 0x00RRGGBB per pixel.
class Screenshot {
 public:
  explicit Screenshot(HWND window);
  std::uint32_t At(int x, int y) const;
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

::testing::AssertionResult ColourAt(const Screenshot& shot, int x, int y, std::uint32_t rgb);
