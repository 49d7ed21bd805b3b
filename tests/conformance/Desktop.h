// What every backend must do the same way is tested once, against each: the
// simulated desktop, Qt and Win32. Each test program supplies its desktop:
// the backend it runs the real program on, and the means to use and look at
// its windows as a person would.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Backend.h"
#include "Forms.h"

namespace conformance {

// A step of a run: an action, or a condition waited for.
struct Step {
  std::function<void()> action;
  std::function<bool()> condition;
  std::string what;
};

inline Step Do(std::function<void()> action) { return {std::move(action), nullptr, {}}; }
inline Step WaitUntil(std::string what, std::function<bool()> condition) {
  return {nullptr, std::move(condition), std::move(what)};
}

class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual const char* Name() const = 0;

  // Runs the real program with `steps` run in order from its own message
  // loop; a step that opens a modal window has its successors run inside
  // that window's loop. Returns the program's exit code.
  virtual int Run(std::vector<Step> steps) = 0;

  // A left click on a control, as the mouse gives it.
  virtual void Click(TControl* control) = 0;
  // The close box of a window's frame.
  virtual void CloseWindow(TForm* form) = 0;
  // The left button pressed on `pressed` and held while the pointer leaves
  // the window, then let go over the middle of `released_over` or, when that
  // is nullptr, off the window.
  virtual void PressAndRelease(TControl* pressed, TControl* released_over) = 0;
  // The left button pressed on a window's close box and let go off it, on the
  // title bar; likewise on the close box of the message box that is up.
  // Where the window system draws the frames, it keeps such a press to itself
  // and the program never learns of it: there is nothing to do.
  virtual void PressCloseBoxAndReleaseOff(TForm* form) = 0;
  virtual void PressMessageBoxCloseBoxAndReleaseOff() = 0;
  // Keys pressed one after another, as a person presses them, to what has
  // the focus: Tab, Enter, Space or Escape, Shift held with those marked.
  struct Key {
    TKey key;
    bool shift = false;
  };
  virtual void PressKeys(const std::vector<Key>& keys) = 0;
  // Whether the keys reach the buttons (every button by Tab, Enter and
  // Space, and Escape closing a dialog, as a web page's), or only the text
  // and the window, as on the desktops the program was designed for.
  virtual bool KeysReachButtons() const { return false; }
  // Whether the input given so far has been delivered to the program's
  // queue (a desktop that gives it from outside the program may lag).
  virtual bool InputDelivered() { return true; }
  // Keeps the program from its messages for a while, as a slow handler does.
  virtual void Busy(int ms) = 0;

  // The user drags the form's window by its title bar so that its outer
  // top-left corner lands at `left_top` (the class library's coordinates),
  // as a window manager moves it. False where no user can move a window.
  virtual bool MoveWindowByUser(TForm* form, TPoint left_top) = 0;
  // Where the window system has the form's window: its outer top-left
  // corner, in the class library's coordinates.
  virtual TPoint WindowPlace(const TForm* form) = 0;

  // The next message box is answered by pressing its button of `caption`
  // ("" for its close box). `while_open` runs once it is up; the answer then
  // waits, with the box's own loop running, until `answer_when` holds.
  virtual void AnswerNextMessageBox(std::string caption, std::function<void()> while_open,
                                    std::function<bool()> answer_when = nullptr) = 0;

  // What the window system holds: whether the user can reach the form's
  // window, the form whose window it belongs to, and whether the backend
  // still holds window resources for it.
  virtual bool WindowEnabled(const TForm* form) = 0;
  virtual const TForm* WindowOwner(const TForm* form) = 0;
  virtual bool HoldsWindow(const TForm* form) = 0;
};

// Runs `steps` through the script of a test program of real windows (its
// Do, WaitUntil and Run), whose first step runs in the program's own loop.
template <class Script>
int RunSteps(std::vector<Step> steps) {
  Script script;
  for (Step& step : steps) {
    if (step.condition)
      script.WaitUntil(step.what, std::move(step.condition));
    else
      script.Do(std::move(step.action));
  }
  return script.Run();
}

// Keeps the thread from its messages for `ms` of real time, as a slow
// handler does; a sleep may wake early.
inline void SpinFor(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

}  // namespace conformance

// Defined once in each test program, for its backend.
conformance::Desktop& TheDesktop();
