// Figures of one lesson's ticks, gathered the same way by the program's
// benchmark and by its floor, so that the two compare. Plain C++ and POSIX:
// the floor links nothing of the program.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace bench {

inline std::int64_t MonotonicNanos() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// User plus system time of the whole process, all its threads included (Qt's
// X connection has a reader thread of its own).
inline double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// How long the calling thread has been ready to run but waiting for a CPU,
// in all; -1 where the kernel does not tell.
inline std::int64_t RunQueueWaitNs() {
  std::FILE* stats = std::fopen("/proc/thread-self/schedstat", "r");
  if (!stats) return -1;
  long long on_cpu = 0;
  long long waiting = -1;
  if (std::fscanf(stats, "%lld %lld", &on_cpu, &waiting) != 2) waiting = -1;
  std::fclose(stats);
  return waiting;
}

// Read as a tick begins, before its work.
struct TickStart {
  double cpu_ms = 0;
  std::int64_t run_queue_wait_ns = -1;
  static TickStart Now() { return {ProcessCpuMs(), RunQueueWaitNs()}; }
};

// The value below which `fraction` of the samples lie.
inline double Percentile(std::vector<double> samples, double fraction) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  const auto index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[std::min(index, samples.size() - 1)];
}

// The lessons' first intervals: the timers' design intervals.
inline std::int64_t FirstIntervalMs(int lesson) { return lesson <= 2 ? 500 : 1000; }

struct TickFigures {
  int lesson = 0;
  std::vector<double> lateness_ms;  // delivery - nominal deadline
  std::vector<double> work_ms;      // tick + synchronous repaint handed to the display
  std::vector<double> handler_ms;   // tick alone
  // Ready to run but waiting for a CPU, from the tick before to this one's
  // start: what a late tick owes to other processes.
  std::vector<double> waiting_ms;
  std::vector<double> painted_px;   // pixels painted since the tick before, by every widget
  std::vector<double> paints;       // paint events since the tick before
  std::int64_t first_nominal = 0;
  std::int64_t last_nominal = 0;
  std::int64_t last_real = 0;
  double cpu_at_first_tick_ms = 0;
  double cpu_after_last_tick_ms = 0;

  // Called once the tick's repaint is done; `delivered` was read before the
  // tick began, so the clock read here stays outside the measured span.
  // `next_interval_ms` is the interval the tick left its timer with.
  void Record(std::int64_t nominal, std::int64_t delivered, std::int64_t handled, std::int64_t done,
              const TickStart& start, std::int64_t next_interval_ms) {
    if (lateness_ms.empty()) {
      first_nominal = nominal;
      designed_last_ = nominal;
      cpu_at_first_tick_ms = start.cpu_ms;
    } else {
      designed_last_ += designed_interval_;
      if (start.run_queue_wait_ns >= 0 && previous_wait_ns_ >= 0)
        waiting_ms.push_back(static_cast<double>(start.run_queue_wait_ns - previous_wait_ns_) / 1e6);
    }
    previous_wait_ns_ = start.run_queue_wait_ns;
    designed_interval_ = next_interval_ms * 1'000'000;
    last_nominal = nominal;
    last_real = delivered;
    lateness_ms.push_back(static_cast<double>(delivered - nominal) / 1e6);
    work_ms.push_back(static_cast<double>(done - delivered) / 1e6);
    handler_ms.push_back(static_cast<double>(handled - delivered) / 1e6);
    cpu_after_last_tick_ms = ProcessCpuMs();
  }

  // What the widgets painted since the tick before, this tick's repaint
  // included.
  void RecordPainted(std::int64_t pixels, int paint_events) {
    painted_px.push_back(static_cast<double>(pixels));
    paints.push_back(paint_events);
  }

  double CpuMs() const { return cpu_after_last_tick_ms - cpu_at_first_tick_ms; }
  double NominalMs() const { return static_cast<double>(last_nominal - Enabled()) / 1e6; }
  double RealMs() const { return static_cast<double>(last_real - Enabled()) / 1e6; }
  // The length had every deadline been met: a tick later than a whole period
  // comes once, at its latest deadline, and the lesson runs long by the
  // periods it skipped.
  double DesignedMs() const { return static_cast<double>(designed_last_ - Enabled()) / 1e6; }

  // `who` names the runner: "program" or "floor".
  void Print(const char* who) const {
    std::printf(
        "%s lesson %d: ticks %zu, length %.3f ms against nominal %.3f ms (%+.3f ms) and designed %.3f ms (%+.3f ms); "
        "lateness median %.3f p99 %.3f max %.3f ms; tick+repaint median %.3f p99 %.3f max %.3f ms (tick alone median "
        "%.3f p99 %.3f ms); cpu %.1f ms; painted per tick median %.0f max %.0f px in median %.0f paints\n",
        who, lesson, lateness_ms.size(), RealMs(), NominalMs(), RealMs() - NominalMs(), DesignedMs(),
        RealMs() - DesignedMs(), Percentile(lateness_ms, 0.5),
        Percentile(lateness_ms, 0.99), Percentile(lateness_ms, 1.0), Percentile(work_ms, 0.5),
        Percentile(work_ms, 0.99), Percentile(work_ms, 1.0), Percentile(handler_ms, 0.5),
        Percentile(handler_ms, 0.99), CpuMs(), Percentile(painted_px, 0.5), Percentile(painted_px, 1.0),
        Percentile(paints, 0.5));
    PrintLateTicks(who);
    std::fflush(stdout);
  }

 private:
  // The ticks later than 1 ms, and how much of their lateness the thread
  // spent ready to run while other processes held the CPUs.
  void PrintLateTicks(const char* who) const {
    if (waiting_ms.size() + 1 != lateness_ms.size()) return;
    std::vector<double> late;
    std::vector<double> waited;
    for (std::size_t i = 1; i < lateness_ms.size(); ++i) {
      if (lateness_ms[i] <= 1.0) continue;
      late.push_back(lateness_ms[i]);
      waited.push_back(waiting_ms[i - 1]);
    }
    std::printf("%s lesson %d: %zu ticks later than 1 ms: lateness median %.3f p99 %.3f ms, of it waiting for a CPU "
                "median %.3f p99 %.3f ms; all ticks waited median %.3f p99 %.3f ms\n",
                who, lesson, late.size(), Percentile(late, 0.5), Percentile(late, 0.99), Percentile(waited, 0.5),
                Percentile(waited, 0.99), Percentile(waiting_ms, 0.5), Percentile(waiting_ms, 0.99));
  }

  std::int64_t Enabled() const { return first_nominal - FirstIntervalMs(lesson) * 1'000'000; }
  std::int64_t designed_last_ = 0;
  std::int64_t designed_interval_ = 0;
  std::int64_t previous_wait_ns_ = -1;
};

}  // namespace bench
