/*
 * Holds the running countdowns in an unordered list and aims the backend's single wake-up at the
 * earliest deadline among them. Arming, disarming and ticking each re-aim it. The list only
 * borrows its countdowns, so one must be disarmed before it is destroyed.
 */
#include "BackendAndTimers.h"

#include <algorithm>

#include "Backend.h"

namespace toolkit {

namespace {
BackendAndTimers* current = nullptr;
}  // namespace

// -------------------------------------------------------- TimerScheduler

Nanos TimerScheduler::Now() const {
  return tick_time_stack_.empty() ? installed_.Backend().Now() : tick_time_stack_.back();
}

void TimerScheduler::Arm(Countdown* countdown, Nanos deadline) {
  countdown->deadline_ = deadline;
  countdown->arm_sequence_ = next_sequence_++;
  // Re-arming a listed countdown replaces its deadline and moves it behind others due at the same
  // moment.
  if (std::find(armed_.begin(), armed_.end(), countdown) == armed_.end()) armed_.push_back(countdown);
  Reschedule();
}

void TimerScheduler::Disarm(Countdown* countdown) {
  countdown->deadline_.reset();
  armed_.erase(std::remove(armed_.begin(), armed_.end(), countdown), armed_.end());
  Reschedule();
}

std::optional<Nanos> TimerScheduler::NextDeadline() const {
  std::optional<Nanos> next;
  // Every listed countdown has a deadline: Arm sets it before listing, and Disarm unlists before
  // Reschedule reads the list.
  for (const Countdown* c : armed_)
    if (!next || *c->deadline_ < *next) next = c->deadline_;
  return next;
}

void TimerScheduler::Reschedule() { installed_.Backend().WakeAt(NextDeadline()); }

bool TimerScheduler::FireDue(Nanos now) {
  Countdown* due = nullptr;
  for (Countdown* c : armed_)
    if (*c->deadline_ <= now &&
        (!due || *c->deadline_ < *due->deadline_ ||
         (*c->deadline_ == *due->deadline_ && c->arm_sequence_ < due->arm_sequence_)))
      due = c;
  if (!due) return false;
  const Nanos period = due->Period();
  const Nanos first = *due->deadline_;
  // Skips whole missed periods: first 100, period 30 and now 175 tick at 160, with 190 next. A
  // zero period would divide by zero.
  const Nanos tick_time = first + ((now - first) / period) * period;
  // The next countdown runs from this tick's deadline, set before the handler
  // so that the handler's own changes re-arm from here.
  due->deadline_ = tick_time + period;
  Reschedule();
  ++tick_count_;
  // A stack, since a handler that runs a nested message loop can let another tick fire inside this
  // one.
  tick_time_stack_.push_back(tick_time);
  installed_.Client().Dispatch([due] { due->Expire(); });
  tick_time_stack_.pop_back();
  return true;
}

// ------------------------------------------------------ BackendAndTimers

BackendAndTimers::BackendAndTimers(toolkit::Backend& backend, BackendClient& client, ControlChanges& changes,
                                   const PeerLookup& peers)
    : backend_(backend), client_(client), changes_(changes), timers_(*this) {
  current = this;
  backend_.Attach(&client_, &peers);
}

BackendAndTimers::~BackendAndTimers() {
  // A wake-up arriving after this finds no client and does nothing.
  backend_.Attach(nullptr, nullptr);
  // As with the application object, the newest installation is the one in force.
  if (current == this) current = nullptr;
}

BackendAndTimers* BackendAndTimers::Current() { return current; }

}  // namespace toolkit
