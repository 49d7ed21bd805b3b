/*
 * Turns an absolute monotonic deadline into a callback on the Qt event loop. WakeAt arms the
 * timerfd, the notifier sees it become readable, and Fired drains it and runs the callback. Each
 * arming fires once, so a further wake-up needs another WakeAt.
 */
#include "DeadlineClock.h"

#include <algorithm>

#include <QSocketNotifier>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace toolkit::qt {

namespace {
constexpr Nanos kNanosPerSecond = 1'000'000'000;
}  // namespace

DeadlineClock::DeadlineClock(std::function<void()> on_deadline) : on_deadline_(std::move(on_deadline)) {
  timer_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (timer_fd_ < 0) throw std::system_error(errno, std::generic_category(), "no timer for the lesson clock: timerfd_create");
  notifier_ = std::make_unique<QSocketNotifier>(timer_fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Fired(); });
}

DeadlineClock::~DeadlineClock() {
  // The notifier goes first, so that it never watches a closed descriptor.
  notifier_.reset();
  if (timer_fd_ >= 0) close(timer_fd_);
}

Nanos DeadlineClock::Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<Nanos>(ts.tv_sec) * kNanosPerSecond + ts.tv_nsec;
}

void DeadlineClock::WakeAt(std::optional<Nanos> deadline) {
  itimerspec setting{};
  if (deadline) {
    // An all-zero time would disarm the timer; a deadline long past must
    // still fire.
    const Nanos at = std::max<Nanos>(*deadline, 1);
    // Split because tv_nsec must stay below one second: 2'500'000'000 becomes 2 s and 500'000'000
    // ns.
    setting.it_value.tv_sec = static_cast<time_t>(at / kNanosPerSecond);
    setting.it_value.tv_nsec = static_cast<long>(at % kNanosPerSecond);
  }
  // Absolute time keeps delays before this call from shifting the deadline.
  timerfd_settime(timer_fd_, TFD_TIMER_ABSTIME, &setting, nullptr);
}

void DeadlineClock::Fired() {
  std::uint64_t expirations = 0;
  // Reading makes the descriptor unreadable again; otherwise the notifier would keep firing.
  const ssize_t got = read(timer_fd_, &expirations, sizeof expirations);
  (void)got;
  on_deadline_();
}

}  // namespace toolkit::qt
