// The monotonic clock and a wake-up at an absolute deadline, on the Qt event
// loop: a Linux timerfd keeps the lesson timers to the nanosecond, where
// QTimer rounds every wait up to whole milliseconds and falls behind.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Types.h"

class QSocketNotifier;

namespace toolkit::qt {

class DeadlineClock {
 public:
  // `on_deadline` runs on the event loop once the deadline has come.
  explicit DeadlineClock(std::function<void()> on_deadline);
  ~DeadlineClock();
  DeadlineClock(const DeadlineClock&) = delete;
  DeadlineClock& operator=(const DeadlineClock&) = delete;

  static Nanos Now();
  // Aims the wake-up at `deadline`, or disarms it. A deadline long past
  // still wakes.
  void WakeAt(std::optional<Nanos> deadline);

 private:
  void Fired();

  std::function<void()> on_deadline_;
  int timer_fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace toolkit::qt
