// Figures of one lesson's ticks, gathered the same way by the program's
// benchmark and by its floor, so that the two compare. Plain C++ and POSIX:
// the floor links nothing of the program.
#pragma once

#include <sys/resource.h>
#include <time.h>
#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define BENCH_COUNTS_INSTRUCTIONS 1
#endif
#endif

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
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

inline std::int64_t ThreadCpuNanos() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

#ifdef _WIN32
// Under Wine the display server is not ours to read.
struct ThreadsCpu {
  struct Reading {
    double cpu_ms = 0;
    std::int64_t slices = 0;
  };
  static ThreadsCpu Of(const char*) { return {}; }
  bool Known() const { return false; }
  Reading Read() const { return {}; }
};
struct MachineWaits {
  double steal_ms = 0;
  double run_queue_ms = 0;
  static MachineWaits Now() { return {}; }
};
#else
// The CPU time of one process, summed over its threads' schedstat in
// nanoseconds (where /proc/PID/stat would count in 10 ms ticks), and its
// slices: the times its threads were put on a CPU, wake-ups and preemptions.
// On the shared virtual machines the benchmarks run on, a wake-up can be
// charged ten times the CPU time in one run that it is in the next (measured:
// the same 1,100 slices of Qt's Wayland event thread took 26 ms in one run
// and 345 ms in another), so the count is the figure the host cannot move. The
// threads are those alive when the reader is made; each file stays open, so
// that a reading costs a few reads and no directory walk.
class ThreadsCpu {
 public:
  struct Reading {
    double cpu_ms = 0;
    std::int64_t slices = 0;
  };

  // `pid` as in /proc: a number, or "self".
  static ThreadsCpu Of(const char* pid) {
    ThreadsCpu threads;
    if (!pid || !*pid) return threads;
    const std::string tasks = std::string("/proc/") + pid + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return threads;
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      const int fd = open((tasks + "/" + entry->d_name + "/schedstat").c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) threads.fds_.push_back(fd);
    }
    closedir(dir);
    return threads;
  }
  ThreadsCpu() = default;
  ~ThreadsCpu() {
    for (int fd : fds_) close(fd);
  }
  ThreadsCpu(ThreadsCpu&& other) noexcept : fds_(std::move(other.fds_)) { other.fds_.clear(); }
  ThreadsCpu& operator=(ThreadsCpu&& other) noexcept {
    std::swap(fds_, other.fds_);
    return *this;
  }

  bool Known() const { return !fds_.empty(); }
  Reading Read() const {
    std::int64_t cpu_ns = 0;
    Reading reading;
    for (int fd : fds_) {
      char text[96] = {};
      long long on_cpu = 0;
      long long waiting = 0;
      long long slices = 0;
      if (pread(fd, text, sizeof text - 1, 0) > 0 &&
          std::sscanf(text, "%lld %lld %lld", &on_cpu, &waiting, &slices) == 3) {
        cpu_ns += on_cpu;
        reading.slices += slices;
      }
    }
    reading.cpu_ms = static_cast<double>(cpu_ns) / 1e6;
    return reading;
  }

 private:
  std::vector<int> fds_;
};

// What the whole machine lost to others while a lesson ran, in ms: the time
// its CPUs were stolen by the hypervisor (/proc/stat), and the time some
// runnable thread waited for a CPU (the kernel's CPU pressure, or where that
// is missing, the run queues' waits summed over the CPUs).
struct MachineWaits {
  double steal_ms = 0;
  double run_queue_ms = 0;
  static MachineWaits Now() {
    MachineWaits w;
    if (std::FILE* stat = std::fopen("/proc/stat", "r")) {
      unsigned long long v[8] = {};
      if (std::fscanf(stat, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                      &v[6], &v[7]) == 8)
        w.steal_ms = static_cast<double>(v[7]) * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
      std::fclose(stat);
    }
    if (std::FILE* pressure = std::fopen("/proc/pressure/cpu", "r")) {
      unsigned long long total_us = 0;
      if (std::fscanf(pressure, "some avg10=%*f avg60=%*f avg300=%*f total=%llu", &total_us) == 1)
        w.run_queue_ms = static_cast<double>(total_us) / 1e3;
      std::fclose(pressure);
      return w;
    }
    if (std::FILE* schedstat = std::fopen("/proc/schedstat", "r")) {
      char line[512];
      while (std::fgets(line, sizeof line, schedstat)) {
        unsigned long long f[8] = {};
        if (std::sscanf(line, "cpu%*d %llu %llu %llu %llu %llu %llu %llu %llu", &f[0], &f[1], &f[2], &f[3], &f[4],
                        &f[5], &f[6], &f[7]) == 8)
          w.run_queue_ms += static_cast<double>(f[7]) / 1e6;
      }
      std::fclose(schedstat);
    }
    return w;
  }
};
#endif

// Under callgrind (`valgrind --tool=callgrind`), each tick's instructions, all
// the process's threads together, go to a profile part of its own, named
// after the lesson, from the end of the first tick to the end of the last
// before the closing one, for scripts/run-benchmarks to add up. An
// instruction count does not move with what else the host runs, where a CPU
// time does. Run natively, these cost a few instructions that do nothing.
//
// The display server can be counted for the same ticks: a runner whose X
// server runs under callgrind sets `server_tick_mark` (ServerMarks.h), which
// marks the same two places in the server's request stream, `first` for the
// start of the count.
inline void (*server_tick_mark)(bool first) = nullptr;
inline void StartCountingInstructions() {
#ifdef BENCH_COUNTS_INSTRUCTIONS
  CALLGRIND_ZERO_STATS;
#endif
  if (server_tick_mark) server_tick_mark(true);
}
inline void CloseTickInstructions([[maybe_unused]] int lesson) {
  if (server_tick_mark) server_tick_mark(false);
#ifdef BENCH_COUNTS_INSTRUCTIONS
  if (!RUNNING_ON_VALGRIND) return;
  char part[32];
  std::snprintf(part, sizeof part, "lesson %d tick", lesson);
  CALLGRIND_DUMP_STATS_AT(part);
#endif
}
// Keeps the benchmark's own readings out of the count: the program has more
// threads than the floor, and their clocks are read one file each.
class Uncounted {
 public:
  Uncounted() { Toggle(); }
  ~Uncounted() { Toggle(); }
  Uncounted(const Uncounted&) = delete;
  Uncounted& operator=(const Uncounted&) = delete;

 private:
  static void Toggle() {
#ifdef BENCH_COUNTS_INSTRUCTIONS
    CALLGRIND_TOGGLE_COLLECT;
#endif
  }
};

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
  std::int64_t thread_cpu_ns = 0;
  static TickStart Now() {
    const Uncounted uncounted;
    return {ProcessCpuMs(), RunQueueWaitNs(), ThreadCpuNanos()};
  }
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
  std::vector<double> thread_cpu_us;  // the tick and its repaint, on the thread's own CPU clock
  std::int64_t first_nominal = 0;
  std::int64_t last_nominal = 0;
  std::int64_t last_real = 0;
  double cpu_at_first_tick_ms = 0;
  double cpu_after_last_tick_ms = 0;
  ThreadsCpu::Reading own_at_first_tick;
  ThreadsCpu::Reading own_after_last_tick;
  ThreadsCpu::Reading server_at_first_tick;
  ThreadsCpu::Reading server_after_last_tick;
  MachineWaits machine_at_first_tick;

  // Called once the tick's repaint is done; `delivered` was read before the
  // tick began, so the clock read here stays outside the measured span.
  // `next_interval_ms` is the interval the tick left its timer with, 0 for
  // the tick that ends the lesson. That tick closes the exercise screen, in
  // the program with its closing message and the launcher's return, in the
  // floor by hiding its window: not the same work, so the CPU figures end
  // with the tick before it.
  void Record(std::int64_t nominal, std::int64_t delivered, std::int64_t handled, std::int64_t done,
              const TickStart& start, std::int64_t next_interval_ms) {
    const Uncounted uncounted;
    const bool closing = next_interval_ms == 0;
    if (!closing) thread_cpu_us.push_back(static_cast<double>(ThreadCpuNanos() - start.thread_cpu_ns) / 1e3);
    if (lateness_ms.empty()) {
      first_nominal = nominal;
      designed_last_ = nominal;
      cpu_at_first_tick_ms = start.cpu_ms;
      own_ = ThreadsCpu::Of("self");
      server_ = ThreadsCpu::Of(std::getenv("BENCH_DISPLAY_SERVER_PID"));
      own_at_first_tick = own_.Read();
      server_at_first_tick = server_.Read();
      machine_at_first_tick = MachineWaits::Now();
      StartCountingInstructions();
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
    if (closing) return;
    cpu_after_last_tick_ms = ProcessCpuMs();
    own_after_last_tick = own_.Read();
    server_after_last_tick = server_.Read();
    if (lateness_ms.size() > 1) CloseTickInstructions(lesson);
  }

  // What the widgets painted since the tick before, this tick's repaint
  // included.
  void RecordPainted(std::int64_t pixels, int paint_events) {
    painted_px.push_back(static_cast<double>(pixels));
    paints.push_back(paint_events);
  }

  double CpuMs() const { return cpu_after_last_tick_ms - cpu_at_first_tick_ms; }
  double ServerCpuMs() const { return server_after_last_tick.cpu_ms - server_at_first_tick.cpu_ms; }
  // Slices of the process's threads and of the display server's over the
  // same span as the CPU figures.
  std::int64_t OwnSlices() const { return own_after_last_tick.slices - own_at_first_tick.slices; }
  std::int64_t ServerSlices() const { return server_after_last_tick.slices - server_at_first_tick.slices; }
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
    PrintDesktopCpu(who);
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

  // The lesson's cost to the desktop: this process and the display server,
  // from the first tick to the one before the closing tick, in CPU time and
  // in slices; and a line for the script that sets runs side by side.
  void PrintDesktopCpu(const char* who) const {
    const MachineWaits now = MachineWaits::Now();
    const double steal = now.steal_ms - machine_at_first_tick.steal_ms;
    const double run_queue = now.run_queue_ms - machine_at_first_tick.run_queue_ms;
    const double server = server_.Known() ? ServerCpuMs() : 0;
    const std::int64_t server_slices = server_.Known() ? ServerSlices() : 0;
    std::printf("%s lesson %d: thread cpu per tick median %.1f p99 %.1f us; process cpu %.1f ms in %lld slices; "
                "display server cpu %s; machine: stolen %.0f ms, some thread waiting for a CPU %.0f ms\n",
                who, lesson, Percentile(thread_cpu_us, 0.5), Percentile(thread_cpu_us, 0.99), CpuMs(),
                static_cast<long long>(OwnSlices()),
                server_.Known()
                    ? (std::to_string(server) + " ms in " + std::to_string(server_slices) + " slices").c_str()
                    : "unknown (no BENCH_DISPLAY_SERVER_PID)",
                steal, run_queue);
    std::printf("figures %s lesson %d ticks %zu length_ms %.3f nominal_ms %.3f designed_ms %.3f length_error_ms %.3f "
                "lateness_median_ms %.3f lateness_p99_ms %.3f lateness_max_ms %.3f thread_tick_p50_us %.1f "
                "thread_tick_p99_us %.1f process_cpu_ms %.1f server_cpu_ms %.1f desktop_cpu_ms %.1f process_slices "
                "%lld server_slices %lld desktop_slices %lld steal_ms %.0f run_queue_ms %.0f\n",
                who, lesson, lateness_ms.size(), RealMs(), NominalMs(), DesignedMs(), RealMs() - NominalMs(),
                Percentile(lateness_ms, 0.5), Percentile(lateness_ms, 0.99), Percentile(lateness_ms, 1.0),
                Percentile(thread_cpu_us, 0.5), Percentile(thread_cpu_us, 0.99), CpuMs(), server, CpuMs() + server,
                static_cast<long long>(OwnSlices()), static_cast<long long>(server_slices),
                static_cast<long long>(OwnSlices() + server_slices), steal, run_queue);
  }

  std::int64_t Enabled() const { return first_nominal - FirstIntervalMs(lesson) * 1'000'000; }
  std::int64_t designed_last_ = 0;
  std::int64_t designed_interval_ = 0;
  std::int64_t previous_wait_ns_ = -1;
  ThreadsCpu own_;
  ThreadsCpu server_;
};

}  // namespace bench
