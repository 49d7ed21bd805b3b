#include "DeadlineClock.h"

#include <algorithm>

#ifdef __linux__
#include <QSocketNotifier>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#else
#include <QTimer>
#include <chrono>
#endif

namespace toolkit::qt {

namespace {
constexpr Nanos kNanosPerSecond = 1'000'000'000;
}  // namespace

#ifdef __linux__

DeadlineClock::DeadlineClock(std::function<void()> on_deadline) : on_deadline_(std::move(on_deadline)) {
  timer_fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (timer_fd_ < 0) throw std::system_error(errno, std::generic_category(), "timerfd_create");
  notifier_ = std::make_unique<QSocketNotifier>(timer_fd_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Fired(); });
}

DeadlineClock::~DeadlineClock() {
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
    setting.it_value.tv_sec = static_cast<time_t>(at / kNanosPerSecond);
    setting.it_value.tv_nsec = static_cast<long>(at % kNanosPerSecond);
  }
  timerfd_settime(timer_fd_, TFD_TIMER_ABSTIME, &setting, nullptr);
}

bool DeadlineClock::Armed() const {
  itimerspec remaining{};
  timerfd_gettime(timer_fd_, &remaining);
  return remaining.it_value.tv_sec != 0 || remaining.it_value.tv_nsec != 0;
}

void DeadlineClock::Fired() {
  std::uint64_t expirations = 0;
  const ssize_t got = read(timer_fd_, &expirations, sizeof expirations);
  (void)got;
  on_deadline_();
}

#else

DeadlineClock::DeadlineClock(std::function<void()> on_deadline)
    : on_deadline_(std::move(on_deadline)), timer_(std::make_unique<QTimer>()) {
  timer_->setSingleShot(true);
  timer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { Fired(); });
}

DeadlineClock::~DeadlineClock() = default;

Nanos DeadlineClock::Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void DeadlineClock::WakeAt(std::optional<Nanos> deadline) {
  if (!deadline) {
    timer_->stop();
    return;
  }
  const Nanos wait = std::max<Nanos>(0, *deadline - Now());
  timer_->start(static_cast<int>((wait + kNanosPerMs - 1) / kNanosPerMs));
}

bool DeadlineClock::Armed() const { return timer_->isActive(); }

void DeadlineClock::Fired() { on_deadline_(); }

#endif

}  // namespace toolkit::qt
