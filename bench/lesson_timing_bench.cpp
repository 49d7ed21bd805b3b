// Runs lessons in real time on real windows and prints, per lesson: ticks,
// real length against nominal length, tick lateness against the nominal
// schedule, and the time a tick takes with its repaint handed to the display.
// Usage: lesson_timing_bench [lesson ...]   (default: all five)
#include <QApplication>
#include <QWidget>
#include <cstdlib>

#include "BenchSupport.h"
#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"

namespace {

struct LessonFigures {
  int lesson = 0;
  std::vector<double> lateness_ms;  // delivery - nominal deadline
  std::vector<double> work_ms;      // handler + flush + synchronous repaint
  std::vector<double> handler_ms;   // handler + flush alone
  Nanos first_nominal = 0;
  Nanos last_nominal = 0;
  Nanos last_real = 0;
};

const std::uint32_t kDesignedInterval[] = {500, 500, 1000, 1000, 1000};

void Report(const LessonFigures& f) {
  const Nanos enabled = f.first_nominal - static_cast<Nanos>(kDesignedInterval[f.lesson - 1]) * kNanosPerMs;
  const double nominal_ms = static_cast<double>(f.last_nominal - enabled) / 1e6;
  const double real_ms = static_cast<double>(f.last_real - enabled) / 1e6;
  std::printf(
      "lesson %d: ticks %zu, length %.3f ms against nominal %.3f ms (%+.3f ms); lateness median %.3f p99 %.3f max "
      "%.3f ms; tick+repaint median %.3f p99 %.3f max %.3f ms (tick alone median %.3f p99 %.3f ms)\n",
      f.lesson, f.lateness_ms.size(), real_ms, nominal_ms, real_ms - nominal_ms, Percentile(f.lateness_ms, 0.5),
      Percentile(f.lateness_ms, 0.99), Percentile(f.lateness_ms, 1.0), Percentile(f.work_ms, 0.5),
      Percentile(f.work_ms, 0.99), Percentile(f.work_ms, 1.0), Percentile(f.handler_ms, 0.5),
      Percentile(f.handler_ms, 0.99));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> lessons;
  for (int i = 1; i < argc; ++i)
    if (const int n = std::atoi(argv[i]); n >= 1 && n <= 5) lessons.push_back(n);
  if (lessons.empty()) lessons = {1, 2, 3, 4, 5};

  UnattendedDesktop desktop(argc, argv);
  std::vector<LessonFigures> figures;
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
        QWidget* window = desktop.WidgetFor(Form1);
        auto tick = timer->OnTimer;
        timer->OnTimer = [&, tick, window](TObject* sender) {
          LessonFigures& f = figures.back();
          const Nanos delivered = desktop.Now();
          const Nanos nominal = Application->Timers().Now();
          tick(sender);
          desktop.Flush();
          const Nanos handled = desktop.Now();
          // Paint now what the loop would paint next: the regions the tick
          // changed, handed to the display.
          if (window && window->isVisible()) QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
          const Nanos done = desktop.Now();
          if (f.lateness_ms.empty()) f.first_nominal = nominal;
          f.last_nominal = nominal;
          f.last_real = delivered;
          f.lateness_ms.push_back(static_cast<double>(delivered - nominal) / 1e6);
          f.work_ms.push_back(static_cast<double>(done - delivered) / 1e6);
          f.handler_ms.push_back(static_cast<double>(handled - delivered) / 1e6);
        };
        buttons[lesson - 1]->Click();
      });
      Form2->SpeedButton10->Click();
      Report(figures.back());
      run_next();
    });
  };
  run_next();
  const TSize screen = desktop.PrimaryScreenSize();
  std::printf("display %dx%d\n", screen.cx, screen.cy);
  RunProgram(desktop);
  std::printf("peak_rss_mb %.1f\n", PeakRssMb());
  return 0;
}
