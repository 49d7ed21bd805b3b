// The monotonic clock and a wake-up at an absolute deadline, on the Qt event
// loop. On Linux a timerfd keeps the lesson timers to the nanosecond, where
// QTimer rounds every wait up to whole milliseconds and falls behind; other
// systems get a precise single-shot QTimer aimed at the deadline.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Types.h"

class QSocketNotifier;
class QTimer;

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
  // False once the wake-up has fired and nothing has re-aimed it.
  bool Armed() const;

 private:
  void Fired();

  std::function<void()> on_deadline_;
#ifdef __linux__
  int timer_fd_ = -1;
  std::unique_ptr<QSocketNotifier> notifier_;
#else
  std::unique_ptr<QTimer> timer_;
#endif
};

}  // namespace toolkit::qt
