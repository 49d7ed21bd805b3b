// Runs lessons in real time on real windows and prints, per lesson: ticks,
// real length against nominal length, tick lateness against the nominal
// schedule, the time a tick takes with its repaint handed to the display, and
// the process's CPU time. After each lesson runs the floor, a bare Qt program
// doing the same pixel work, for the same lesson on the same display, so that
// the two meet the same state of a shared machine; then prints the two side
// by side.
// Usage: lesson_timing_bench [--from-step N] [--program-only] [--freeze-after N] [lesson ...]
//   --from-step N     both start each lesson at step N: the same, later ticks
//   --program-only    no floor, e.g. for a run under competing load
//   --freeze-after N  stops the lesson's timer after N ticks and leaves the
//                     screen as it is, to be looked at; the run never ends
#include <QApplication>
#include <QWidget>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "BenchSupport.h"
#include "PresentationFeedback.h"
#include "floor/PaintedPixels.h"
#include "floor/ServerMarks.h"
#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit_warning.h"

namespace {

struct FloorFigures {
  double median_ms = 0;
  double p99_ms = 0;
  double cpu_ms = 0;
  double painted_px = 0;
};

// Runs the floor on the same display and reads back its per-lesson figures.
std::map<int, FloorFigures> RunFloor(const std::vector<int>& lessons, int from_step) {
  std::string command = std::string("'") + LESSON_FLOOR_PATH + "' --from-step " + std::to_string(from_step);
  for (int lesson : lessons) command += " " + std::to_string(lesson);
  std::map<int, FloorFigures> figures;
  FILE* floor = popen(command.c_str(), "r");
  if (!floor) {
    std::printf("the floor did not start: %s\n", std::strerror(errno));
    return figures;
  }
  char line[1024];
  while (std::fgets(line, sizeof line, floor)) {
    std::fputs(line, stdout);
    int lesson = 0;
    if (std::sscanf(line, "floor lesson %d:", &lesson) != 1) continue;
    FloorFigures f;
    const char* work = std::strstr(line, "tick+repaint median ");
    const char* cpu = std::strstr(line, "; cpu ");
    const char* painted = std::strstr(line, "; painted per tick median ");
    if (work && cpu && painted &&
        std::sscanf(work, "tick+repaint median %lf p99 %lf", &f.median_ms, &f.p99_ms) == 2 &&
        std::sscanf(cpu, "; cpu %lf", &f.cpu_ms) == 1 &&
        std::sscanf(painted, "; painted per tick median %lf", &f.painted_px) == 1)
      figures[lesson] = f;
  }
  if (const int status = pclose(floor); status != 0) std::printf("the floor ended with status %d\n", status);
  return figures;
}

void PrintComparison(const std::vector<bench::TickFigures>& program, const std::map<int, FloorFigures>& floor) {
  std::printf("%-7s %15s %15s %15s %15s %11s %15s %13s %13s %11s\n", "lesson", "program median", "program p99",
              "floor median", "floor p99", "p99 ratio", "program cpu ms", "floor cpu ms", "program px", "floor px");
  for (const bench::TickFigures& p : program) {
    const auto f = floor.find(p.lesson);
    if (f == floor.end()) {
      std::printf("%-7d %15.3f %15.3f %15s\n", p.lesson, Percentile(p.work_ms, 0.5), Percentile(p.work_ms, 0.99),
                  "(no floor)");
      continue;
    }
    const double program_p99 = Percentile(p.work_ms, 0.99);
    std::printf("%-7d %15.3f %15.3f %15.3f %15.3f %11.2f %15.1f %13.1f %13.0f %11.0f\n", p.lesson,
                Percentile(p.work_ms, 0.5), program_p99, f->second.median_ms, f->second.p99_ms,
                program_p99 / f->second.p99_ms, p.CpuMs(), f->second.cpu_ms, Percentile(p.painted_px, 0.5),
                f->second.painted_px);
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> lessons;
  int from_step = 0;
  bool with_floor = true;
  std::size_t freeze_after = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--from-step") == 0 && i + 1 < argc)
      from_step = std::clamp(std::atoi(argv[++i]), 0, 440);
    else if (std::strcmp(argv[i], "--program-only") == 0)
      with_floor = false;
    else if (std::strcmp(argv[i], "--freeze-after") == 0 && i + 1 < argc)
      freeze_after = static_cast<std::size_t>(std::max(1, std::atoi(argv[++i])));
    else if (const int n = std::atoi(argv[i]); n >= 1 && n <= 5)
      lessons.push_back(n);
  }
  if (lessons.empty()) lessons = {1, 2, 3, 4, 5};

  UnattendedDesktop desktop(argc, argv);
  bench::InstallServerMarks();
  bench::PaintedPixels painted_pixels;
  std::vector<bench::TickFigures> figures;
  std::map<int, FloorFigures> floor_figures;
  bench::LessonPresentation presentation;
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
    presentation = {};
    // The click opens the exercise screen and runs its loop until it closes.
    Later(200, [&, lesson] {
      Later(300, [&, lesson] {
        TTimer* timers[] = {Form1->Timer1, Form1->Timer2, Form1->Timer3, Form1->Timer4, Form1->Timer5};
        TSpeedButton* buttons[] = {Form1->SpeedButton2, Form1->SpeedButton3, Form1->SpeedButton4,
                                   Form1->SpeedButton5, Form1->SpeedButton6};
        TTimer* timer = timers[lesson - 1];
        QWidget* window = desktop.WidgetFor(Form1);
        auto tick = timer->OnTimer;
        timer->OnTimer = [&, tick, window, timer](TObject* sender) {
          const bench::TickStart start = bench::TickStart::Now();
          const Nanos delivered = desktop.Now();
          const Nanos nominal = Application->Timers().Now();
          presentation.BeginTick(window ? window->windowHandle() : nullptr, nominal, delivered);
          tick(sender);
          Application->Sync().Flush();
          const Nanos handled = desktop.Now();
          // Paint now what the loop would paint next: the regions the tick
          // changed, handed to the display.
          if (window && window->isVisible()) QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
          const bench::PaintedPixels::Count painted = painted_pixels.Take();
          presentation.EndTick(painted.pixels > 0, timer->Enabled() ? Nanos{timer->Interval()} * 1'000'000 : 0);
          const Nanos done = desktop.Now();
          figures.back().Record(nominal, delivered, handled, done, start, timer->Enabled() ? timer->Interval() : 0);
          figures.back().RecordPainted(painted.pixels, painted.paints);
          if (figures.back().work_ms.size() == freeze_after) timer->SetEnabled(false);
        };
        // The run's first lesson shows the photosensitivity warning first: it
        // is taken as soon as it shows, as a user who has read it would.
        if (!FlashWarningTaken()) Later(100, [] { FormWarning->SpeedButton1->Click(); });
        buttons[lesson - 1]->Click();
        // The lesson's first tick is still half a second or more away.
        StepCount = from_step;
      });
      Form2->SpeedButton10->Click();
      figures.back().Print("program");
      presentation.Print("program", lesson);
      if (with_floor) floor_figures.merge(RunFloor({lesson}, from_step));
      run_next();
    });
  };
  run_next();
  const TSize screen = desktop.PrimaryScreenSize();
  std::printf("display %dx%d\n", screen.cx, screen.cy);
  if (from_step > 0) std::printf("lessons start at step %d\n", from_step);
  RunProgram(desktop);
  std::printf("peak_rss_mb %.1f\n", PeakRssMb());
  if (with_floor) PrintComparison(figures, floor_figures);
  return 0;
}
