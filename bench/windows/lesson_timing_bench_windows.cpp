// The lesson benchmark of the Windows build: runs lessons in real time on real
// windows, driven as bench/lesson_timing_bench.cpp drives the Linux build's,
// and prints per lesson the same figures (ticks, real length against nominal
// length, tick lateness against the nominal schedule, the tick with its
// repaint, the process's CPU time), then one `figures key=value ...` line of
// them for scripts/run-windows-benchmarks to set beside the Linux build's.
// Under Wine the figures are Wine's: its waitable timer and message loop
// emulated on a Linux kernel, not what Windows itself would give.
// A console program, so that the figures reach stdout under Wine.
// Usage: lesson_timing_bench_windows [--from-step N] [lesson ...]
//   --from-step N  start each lesson at step N, as the Linux benchmark does
#include "WinApi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "Forms.h"
#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Win32Backend.h"
#include "floor/TickFigures.h"

namespace {

// Presses each box's default button at once, so that a run needs nobody.
class UnattendedDesktop : public toolkit::win32::Win32Backend {
 public:
  TModalResult MessageBox(const toolkit::MessageBoxRequest& request) override {
    return request.buttons.empty() ? mrCancel : request.buttons[request.default_button].result;
  }
};

// Steps waiting for their thread timer. Such a timer comes as a message
// through the program's own loop, nested modal loops included, and stays out
// of the class library's timers, whose deadlines are what is measured.
std::map<UINT_PTR, std::function<void()>>& LaterSteps() {
  static std::map<UINT_PTR, std::function<void()>> steps;
  return steps;
}

void CALLBACK RunLaterStep(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  const auto it = LaterSteps().find(id);
  if (it == LaterSteps().end()) return;
  std::function<void()> step = std::move(it->second);
  LaterSteps().erase(it);
  Application->Dispatch(step);
}

// Runs `step` from the message loop after `ms`, inside a handler as input
// would.
void Later(UINT ms, std::function<void()> step) {
  LaterSteps()[SetTimer(nullptr, 0, ms, &RunLaterStep)] = std::move(step);
}

// Wine's version, or nullptr on Windows itself.
const char* WineVersion() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const FARPROC get = ntdll ? GetProcAddress(ntdll, "wine_get_version") : nullptr;
  return get ? reinterpret_cast<const char* (*)()>(reinterpret_cast<void*>(get))() : nullptr;
}

void PrintPlatform(UnattendedDesktop& desktop) {
  if (const char* wine = WineVersion())
    std::printf("under Wine %s, not Windows: the waitable timer and the message loop are Wine's emulation on a Linux "
                "kernel; Windows' own precision is not shown\n",
                wine);
  else
    std::printf("on Windows\n");
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::printf("clock: performance counter at %lld Hz; wake-up: %s\n", static_cast<long long>(frequency.QuadPart),
              desktop.Clock().HighResolution() ? "high-resolution waitable timer"
                                               : "waitable timer, system timer at 1 ms (high resolution refused)");
  const TSize screen = desktop.PrimaryScreenSize();
  std::printf("display %dx%d\n", screen.cx, screen.cy);
}

void PrintFigures(const bench::TickFigures& f) {
  using bench::Percentile;
  const double late_median = Percentile(f.lateness_ms, 0.5);
  const double late_p99 = Percentile(f.lateness_ms, 0.99);
  const double late_max = Percentile(f.lateness_ms, 1.0);
  std::printf(
      "windows lesson %d: ticks %zu, length %.3f ms against nominal %.3f ms (%+.3f ms) and designed %.3f ms (%+.3f "
      "ms); lateness median %.3f p99 %.3f max %.3f ms; tick+repaint median %.3f p99 %.3f max %.3f ms (tick alone "
      "median %.3f p99 %.3f ms); cpu %.1f ms\n",
      f.lesson, f.lateness_ms.size(), f.RealMs(), f.NominalMs(), f.RealMs() - f.NominalMs(), f.DesignedMs(),
      f.RealMs() - f.DesignedMs(), late_median, late_p99, late_max, Percentile(f.work_ms, 0.5),
      Percentile(f.work_ms, 0.99), Percentile(f.work_ms, 1.0), Percentile(f.handler_ms, 0.5),
      Percentile(f.handler_ms, 0.99), f.CpuMs());
  // Where the kernel's run-queue figures reach the program (Wine reads the
  // thread's /proc entry), how much of a late tick was spent waiting for a CPU.
  if (!f.waiting_ms.empty() && f.waiting_ms.size() + 1 == f.lateness_ms.size()) {
    std::vector<double> late;
    std::vector<double> waited;
    for (std::size_t i = 1; i < f.lateness_ms.size(); ++i)
      if (f.lateness_ms[i] > 1.0) {
        late.push_back(f.lateness_ms[i]);
        waited.push_back(f.waiting_ms[i - 1]);
      }
    std::printf("windows lesson %d: %zu ticks later than 1 ms: lateness median %.3f p99 %.3f ms, of it waiting for a "
                "CPU median %.3f p99 %.3f ms\n",
                f.lesson, late.size(), Percentile(late, 0.5), Percentile(late, 0.99), Percentile(waited, 0.5),
                Percentile(waited, 0.99));
  }
  std::printf("figures lesson=%d ticks=%zu length_ms=%.3f nominal_ms=%.3f designed_ms=%.3f lateness_median_ms=%.3f "
              "lateness_p99_ms=%.3f lateness_max_ms=%.3f cpu_ms=%.1f\n",
              f.lesson, f.lateness_ms.size(), f.RealMs(), f.NominalMs(), f.DesignedMs(), late_median, late_p99,
              late_max, f.CpuMs());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> lessons;
  int from_step = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--from-step") == 0 && i + 1 < argc)
      from_step = std::clamp(std::atoi(argv[++i]), 0, 440);
    else if (const int n = std::atoi(argv[i]); n >= 1 && n <= 5)
      lessons.push_back(n);
  }
  if (lessons.empty()) lessons = {1, 2, 3, 4, 5};

  UnattendedDesktop desktop;
  PrintPlatform(desktop);
  if (from_step > 0) std::printf("lessons start at step %d\n", from_step);
  std::fflush(stdout);

  std::vector<bench::TickFigures> figures;
  std::size_t next = 0;
  std::function<void()> run_next;
  run_next = [&] {
    if (next == lessons.size()) {
      Application->Dispatch([] { Form2->Close(); });
      return;
    }
    const int lesson = lessons[next++];
    figures.push_back({});
    figures.back().lesson = lesson;
    // The click opens the exercise screen and runs its loop until it closes.
    Later(200, [&, lesson] {
      Later(300, [&, lesson] {
        TTimer* timers[] = {Form1->Timer1, Form1->Timer2, Form1->Timer3, Form1->Timer4, Form1->Timer5};
        TSpeedButton* buttons[] = {Form1->SpeedButton2, Form1->SpeedButton3, Form1->SpeedButton4,
                                   Form1->SpeedButton5, Form1->SpeedButton6};
        TTimer* timer = timers[lesson - 1];
        auto tick = timer->OnTimer;
        timer->OnTimer = [&, tick, timer](TObject* sender) {
          // The clock first: the CPU-time and run-queue reads go through
          // Wine's server and would otherwise count as lateness.
          const Nanos delivered = desktop.Now();
          const bench::TickStart start = bench::TickStart::Now();
          const Nanos nominal = Application->Timers().Now();
          tick(sender);
          const Nanos handled = desktop.Now();
          // The backend paints what the tick changed before the loop goes on.
          Application->Sync().Flush();
          const Nanos done = desktop.Now();
          figures.back().Record(nominal, delivered, handled, done, start, timer->Enabled() ? timer->Interval() : 0);
        };
        buttons[lesson - 1]->Click();
        // The lesson's first tick is still half a second or more away.
        StepCount = from_step;
      });
      Form2->SpeedButton10->Click();
      PrintFigures(figures.back());
      run_next();
    });
  };
  run_next();
  RunProgram(desktop);
  return 0;
}
