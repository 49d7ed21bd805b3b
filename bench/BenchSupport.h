// Shared pieces of the benchmarks: a Qt desktop that answers message boxes by
// itself, steps queued on the real event loop, and process figures.
#pragma once

#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "Forms.h"
#include "QtBackend.h"
#include "floor/TickFigures.h"

// Presses each box's default button at once, so that a run needs nobody.
class UnattendedDesktop : public toolkit::qt::QtBackend {
 public:
  using QtBackend::QtBackend;
  int boxes = 0;
  TModalResult MessageBox(const toolkit::MessageBoxRequest& request) override {
    ++boxes;
    return request.buttons.empty() ? mrCancel : request.buttons[request.default_button].result;
  }
};

// Runs `step` on the event loop after `ms`, inside a handler as input would.
inline void Later(int ms, std::function<void()> step) {
  QTimer::singleShot(ms, [step = std::move(step)] { Application->Dispatch(step); });
}

inline double PeakRssMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}

inline double CurrentRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6));
  return 0;
}

using bench::Percentile;
