// Start-up to the launcher's first painted frame, and the process's peak
// memory. Prints figures; asserts nothing.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>

#include "BenchSupport.h"
#include "floor/FirstPaint.h"
#include "Program.h"
#include "Unit2.h"

int main(int argc, char** argv) {
  const auto started = Clock::now();
  UnattendedDesktop desktop(argc, argv);
  FirstPaint first_paint([&desktop] { return Form2 ? desktop.WidgetFor(Form2) : nullptr; },
                         [] { Application->Dispatch([] { Form2->Close(); }); });
  RunProgram(desktop);
  const double ms = std::chrono::duration<double, std::milli>(first_paint.painted - started).count();
  std::printf("startup_to_first_paint_ms %.1f\npeak_rss_mb %.1f\n", ms, PeakRssMb());
  return 0;
}
