#include "DeadlineClock.h"

#include <timeapi.h>

#include <algorithm>
#include <stdexcept>

// Older mingw-w64 headers lack the flag (Windows 10 1803 and later).
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace toolkit::win32 {

namespace {

LONGLONG CounterFrequency() {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  return frequency;
}

}  // namespace

DeadlineClock::DeadlineClock() {
  timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
  high_resolution_ = timer_ != nullptr;
  if (!timer_) {
    // Refused before Windows 10 1803: a plain timer, with the system timer
    // at its finest step.
    timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
    if (!timer_) throw std::runtime_error("cannot create a waitable timer");
    timeBeginPeriod(1);
  }
}

DeadlineClock::~DeadlineClock() {
  CancelWaitableTimer(timer_);
  CloseHandle(timer_);
  if (!high_resolution_) timeEndPeriod(1);
}

Nanos DeadlineClock::Now() {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  const LONGLONG frequency = CounterFrequency();
  const LONGLONG whole = counter.QuadPart / frequency;
  const LONGLONG part = counter.QuadPart % frequency;
  return whole * 1'000'000'000LL + part * 1'000'000'000LL / frequency;
}

void DeadlineClock::WakeAt(std::optional<Nanos> deadline) {
  if (!deadline) {
    CancelWaitableTimer(timer_);
    armed_ = false;
    return;
  }
  // The timer is given the time left to the deadline on the monotonic clock:
  // an absolute due time would follow the wall clock, which the user or the
  // time service may move.
  const Nanos left = *deadline - Now();
  LARGE_INTEGER due;
  due.QuadPart = -std::max<LONGLONG>(1, (left + 99) / 100);
  SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
  armed_ = true;
}

}  // namespace toolkit::win32
