// A simulated desktop: a virtual clock, a fixed screen, scripted user actions
// and scripted answers to message boxes. Time moves only when the script says
// so, and every timer tick lands exactly on its deadline.
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Backend.h"

namespace toolkit::sim {

constexpr Nanos Ms(long long ms) { return ms * kNanosPerMs; }

struct BoxAnswer {
  TModalResult result = mrOk;
  Nanos hold = 0;  // how long the box stays open before the answer
};

struct BoxRecord {
  MessageBoxRequest request;
  Nanos opened_at = 0;
  TModalResult result = mrNone;
  bool scripted = true;  // false: nobody had an answer ready
};

class SimBackend : public Backend {
 public:
  explicit SimBackend(TSize screen = {1024, 768});

  // ---- The script. Each step runs `delay` after the previous one; timers
  // due before it tick first. When the script runs out while the program
  // waits for input, the application is told to terminate.
  void After(Nanos delay, std::function<void()> action);
  void Wait(Nanos delay) { After(delay, nullptr); }
  bool ScriptExhausted() const { return exhausted_; }
  std::size_t PendingSteps() const { return steps_.size(); }

  // ---- Message boxes: answers are taken in order; with none queued the
  // responder decides, and without one the default button is pressed.
  void Answer(TModalResult result, Nanos hold = 0) { answers_.push_back({result, hold}); }
  std::function<BoxAnswer(const MessageBoxRequest&)> responder;
  const std::vector<BoxRecord>& Boxes() const { return boxes_; }
  bool BoxOpen() const { return box_open_; }

  // ---- User actions, each dispatched like real input. They return false
  // when the control cannot be reached (hidden, disabled, under a modal).
  bool Click(TControl* control);
  bool PressMouse(TControl* control);
  bool ReleaseMouse(TControl* control, bool inside);
  bool Hover(TControl* control, bool inside);
  // The close box of a window's frame.
  bool CloseWindow(TForm* form);
  // A key pressed on the keyboard: it goes to the active window.
  bool PressKey(TKey key, TShiftState shift = 0);
  // Keeps the program busy for a while without handling messages, as a slow
  // handler would.
  void Busy(Nanos duration) { now_ += duration; }

  // ---- Display.
  void SetScreenSize(TSize size) { screen_ = size; desktop_ = {0, 0, size.cx, size.cy}; }
  void SetDesktop(TRect desktop) { desktop_ = desktop; }
  void SetExecutablePath(std::string path) { executable_ = std::move(path); }

  // ---- What the program did.
  int FlushCount() const { return flush_count_; }
  // Controls whose state changed since the last flush.
  const std::set<TControl*>& Unflushed() const { return dirty_; }
  const std::vector<TForm*>& ReleasedForms() const { return released_; }
  const std::vector<TRasterImage>& ApplicationIcon() const { return icon_; }
  // Called after every flush (the moment the screen would be painted).
  std::function<void()> on_paint;

  // Backend
  Nanos Now() override { return now_; }
  void WakeAt(std::optional<Nanos> deadline) override { wake_ = deadline; }
  void ProcessMessages() override;
  TSize PrimaryScreenSize() override { return screen_; }
  TRect DesktopRect() override { return desktop_; }
  TColor SystemColor(TColor system_color) override;
  TSize TextExtent(const TFont& font, const std::string& text) override;
  std::string ExecutablePath() override { return executable_; }
  void ControlChanged(TControl* control) override { dirty_.insert(control); }
  void ControlDestroyed(TControl* control) override { dirty_.erase(control); }
  void ReleaseForm(TForm* form) override { released_.push_back(form); }
  void Flush() override;
  void SetApplicationIcon(const std::vector<TRasterImage>& sizes) override { icon_ = sizes; }
  TModalResult MessageBox(const MessageBoxRequest& request) override;

 private:
  struct Step {
    Nanos delay;
    std::function<void()> action;
  };
  bool Reachable(TControl* control) const;
  // Fires every timer due up to `until` (message boxes keep their loop going).
  void RunTimersUntil(Nanos until);

  Nanos now_ = Ms(1000);
  Nanos last_step_ = Ms(1000);
  std::optional<Nanos> wake_;
  std::deque<Step> steps_;
  std::deque<BoxAnswer> answers_;
  std::vector<BoxRecord> boxes_;
  bool box_open_ = false;
  bool exhausted_ = false;
  TSize screen_;
  TRect desktop_;
  std::string executable_ = "/usr/bin/zorvela";
  std::set<TControl*> dirty_;
  std::vector<TForm*> released_;
  std::vector<TRasterImage> icon_;
  int flush_count_ = 0;
};

}  // namespace toolkit::sim
