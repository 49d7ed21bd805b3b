/*
 * Keeps the armed timers in one list and has the backend wake at the earliest deadline, which is
 * recomputed whenever a timer is armed, disarmed or fired. FireDue delivers at most one tick per
 * call, so several due timers take several calls.
 */
#include "Timers.h"

#include <algorithm>

#include "Backend.h"
#include "ExtCtrls.h"
#include "Forms.h"

Nanos TimerScheduler::Now() const {
  return tick_time_stack_.empty() ? Application->Backend().Now() : tick_time_stack_.back();
}

void TimerScheduler::Arm(TTimer* timer, Nanos deadline) {
  timer->deadline_ = deadline;
  // Among equal deadlines the lower number fires first, so re-arming puts a timer behind the
  // others.
  timer->arm_sequence_ = next_sequence_++;
  if (std::find(armed_.begin(), armed_.end(), timer) == armed_.end()) armed_.push_back(timer);
  Reschedule();
}

void TimerScheduler::Disarm(TTimer* timer) {
  timer->deadline_.reset();
  armed_.erase(std::remove(armed_.begin(), armed_.end(), timer), armed_.end());
  Reschedule();
}

std::optional<Nanos> TimerScheduler::NextDeadline() const {
  std::optional<Nanos> next;
  for (const TTimer* t : armed_)
    if (!next || *t->deadline_ < *next) next = t->deadline_;
  return next;
}

void TimerScheduler::Reschedule() {
  const auto next = NextDeadline();
  // With no timer armed, next is empty.
  if (Application) Application->Backend().WakeAt(next);
}

bool TimerScheduler::FireDue(Nanos now) {
  TTimer* due = nullptr;
  for (TTimer* t : armed_)
    if (*t->deadline_ <= now &&
        (!due || *t->deadline_ < *due->deadline_ ||
         (*t->deadline_ == *due->deadline_ && t->arm_sequence_ < due->arm_sequence_)))
      due = t;
  if (!due) return false;
  const Nanos period = static_cast<Nanos>(due->interval_) * kNanosPerMs;
  const Nanos first = *due->deadline_;
  // With a deadline of 100 ms, a period of 50 ms and now at 230 ms, the tick counts as 200 ms and
  // the next is due at 250 ms. The period must not be 0; TTimer::UpdateTimer does not arm a timer
  // with a zero interval.
  const Nanos tick_time = first + ((now - first) / period) * period;
  // The next countdown runs from this tick's deadline, set before the handler
  // so that the handler's own changes re-arm from here.
  due->deadline_ = tick_time + period;
  Reschedule();
  ++tick_count_;
  // A stack, so that a tick run from within another tick's handler gives the outer one its own
  // time back afterwards.
  tick_time_stack_.push_back(tick_time);
  Application->Dispatch([due] {
    if (due->OnTimer) due->OnTimer(due);
  });
  tick_time_stack_.pop_back();
  return true;
}
