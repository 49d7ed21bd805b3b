// The monotonic clock and a wake-up at a deadline: a high-resolution
// waitable timer, waited on by the message loop together with the message
// queue. SetTimer is never used: its 10 ms floor and 15.6 ms steps would
// stretch the lessons.
#pragma once

#include "WinApi.h"

#include <optional>

#include "Types.h"

namespace toolkit::win32 {

class DeadlineClock {
 public:
  DeadlineClock();
  ~DeadlineClock();
  DeadlineClock(const DeadlineClock&) = delete;
  DeadlineClock& operator=(const DeadlineClock&) = delete;

  static Nanos Now();
  // Aims the wake-up at `deadline`, or disarms it. A deadline long past
  // still wakes.
  void WakeAt(std::optional<Nanos> deadline);
  // False once the wake-up has fired and nothing has re-aimed it.
  bool Armed() const { return armed_; }
  // The handle the message loop waits on; signalled when the deadline comes.
  HANDLE Handle() const { return timer_; }
  // Takes the signal: the deadline has come.
  void Fired() { armed_ = false; }
  // Whether the timer is the high-resolution kind; otherwise the system
  // timer runs at 1 ms for as long as the clock lives.
  bool HighResolution() const { return high_resolution_; }

 private:
  HANDLE timer_ = nullptr;
  bool high_resolution_ = false;
  bool armed_ = false;
};

}  // namespace toolkit::win32
