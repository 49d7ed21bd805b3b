// What the class library runs on: the installed backend, the sync that makes
// and tells its peers, and the deadline scheduler of the running timers. The
// application object installs them for its lifetime; controls and timers
// reach the sync and the clock here, below the forms and the application
// object.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Facets.h"
#include "Types.h"

class TControl;

namespace toolkit {

class Backend;
class BackendClient;
class PeerLookup;

// Where controls report what about them changed: the sync (PeerSync.h).
class ControlChanges {
 public:
  // The control's `facets` changed; its peer hears of them at the next flush.
  virtual void Changed(TControl* control, Facets facets) = 0;
  // The control is about to be destroyed: its peers go now.
  virtual void ControlDestroyed(TControl* control) = 0;

 protected:
  ~ControlChanges() = default;
};

// A countdown the scheduler runs: a period and what happens when it expires.
class Countdown {
 public:
  virtual ~Countdown() = default;
  // The deadline of the running countdown, if any.
  std::optional<Nanos> Deadline() const { return deadline_; }

 protected:
  virtual Nanos Period() const = 0;
  virtual void Expire() = 0;

 private:
  friend class TimerScheduler;
  std::optional<Nanos> deadline_;
  std::uint64_t arm_sequence_ = 0;
};

class BackendAndTimers;

class TimerScheduler {
 public:
  explicit TimerScheduler(BackendAndTimers& installed) : installed_(installed) {}

  // Logical time: while a tick runs, "now" is that tick's deadline, so a tick
  // that re-arms its timer does so from its own deadline however late it was
  // delivered. Elsewhere it is the backend's clock.
  Nanos Now() const;

  void Arm(Countdown* countdown, Nanos deadline);
  void Disarm(Countdown* countdown);
  std::optional<Nanos> NextDeadline() const;

  // Runs the tick of the earliest countdown whose deadline has passed at
  // `now`, as an event handler. One that missed several deadlines ticks once,
  // at the latest of them. Returns false when none was due.
  bool FireDue(Nanos now);

  // Ticks delivered so far, for the benchmarks and tests.
  std::uint64_t TickCount() const { return tick_count_; }

 private:
  void Reschedule();

  BackendAndTimers& installed_;
  std::vector<Countdown*> armed_;
  std::vector<Nanos> tick_time_stack_;
  std::uint64_t next_sequence_ = 0;
  std::uint64_t tick_count_ = 0;
};

class BackendAndTimers {
 public:
  // Installs `backend`, handing it `client`, to which it reports input, close
  // requests and due timers, and a sync with no peers yet; starts a scheduler
  // with no timer running.
  BackendAndTimers(toolkit::Backend& backend, BackendClient& client, ControlChanges& changes,
                   const PeerLookup& peers);
  ~BackendAndTimers();
  BackendAndTimers(const BackendAndTimers&) = delete;
  BackendAndTimers& operator=(const BackendAndTimers&) = delete;

  // The installed pair, or nullptr when no application object exists.
  static BackendAndTimers* Current();

  toolkit::Backend& Backend() { return backend_; }
  ControlChanges& Changes() { return changes_; }
  TimerScheduler& Timers() { return timers_; }
  const TimerScheduler& Timers() const { return timers_; }
  BackendClient& Client() { return client_; }

 private:
  toolkit::Backend& backend_;
  BackendClient& client_;
  ControlChanges& changes_;
  TimerScheduler timers_;
};

// The installed backend, or nullptr.
inline Backend* InstalledBackend() {
  BackendAndTimers* installed = BackendAndTimers::Current();
  return installed ? &installed->Backend() : nullptr;
}

// Where controls report their changes, or nullptr.
inline ControlChanges* InstalledChanges() {
  BackendAndTimers* installed = BackendAndTimers::Current();
  return installed ? &installed->Changes() : nullptr;
}

}  // namespace toolkit
