// getrusage for the tick figures shared with the Linux benchmark
// (bench/floor/TickFigures.h): mingw-w64 has no <sys/resource.h>, and Windows
// keeps the same user and kernel times of a process under another name.
#pragma once

// The Windows API as the program takes it, whichever header comes first.
#include "WinApi.h"

#include <sys/time.h>

#define RUSAGE_SELF 0

struct rusage {
  timeval ru_utime;
  timeval ru_stime;
};

// RUSAGE_SELF only: all threads of the calling process.
inline int getrusage(int who, rusage* usage) {
  FILETIME created, exited, kernel, user;
  if (who != RUSAGE_SELF || !GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
  // FILETIME counts 100 ns.
  auto to_timeval = [](const FILETIME& t) {
    const unsigned long long units = (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    timeval v{};
    v.tv_sec = static_cast<long>(units / 10'000'000);
    v.tv_usec = static_cast<long>(units % 10'000'000 / 10);
    return v;
  };
  usage->ru_utime = to_timeval(user);
  usage->ru_stime = to_timeval(kernel);
  return 0;
}
