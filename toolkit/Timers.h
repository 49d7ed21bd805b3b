// Deadline scheduling of the running timers.
#pragma once

#include <optional>
#include <vector>

#include "Types.h"

class TTimer;

class TimerScheduler {
 public:
  // Logical time: while a tick runs, "now" is that tick's deadline, so a tick
  // that re-arms its timer does so from its own deadline however late it was
  // delivered. Elsewhere it is the backend's clock.
  Nanos Now() const;

  void Arm(TTimer* timer, Nanos deadline);
  void Disarm(TTimer* timer);
  std::optional<Nanos> NextDeadline() const;

  // Runs the tick of the earliest timer whose deadline has passed at `now`.
  // A timer that missed several deadlines ticks once, at the latest of them.
  // Returns false when no timer was due.
  bool FireDue(Nanos now);

  // Ticks delivered so far, for the benchmarks and tests.
  std::uint64_t TickCount() const { return tick_count_; }

 private:
  void Reschedule();

  std::vector<TTimer*> armed_;
  std::vector<Nanos> tick_time_stack_;
  std::uint64_t next_sequence_ = 0;
  std::uint64_t tick_count_ = 0;
};
