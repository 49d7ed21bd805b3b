// Start-up to the launcher's first painted frame, and the process's peak
// memory. Prints figures; asserts nothing.
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>

#include "BenchSupport.h"
#include "Program.h"
#include "Unit2.h"

namespace {

using Clock = std::chrono::steady_clock;

// Notes the first paint of the launcher's window.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(UnattendedDesktop& desktop) : desktop_(desktop) {}
  Clock::time_point painted{};
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && painted == Clock::time_point{} && Form2) {
      QWidget* launcher = desktop_.WidgetFor(Form2);
      auto* widget = qobject_cast<QWidget*>(watched);
      if (launcher && widget && widget->window() == launcher) {
        // The frame is complete once the loop has finished this paint batch.
        QTimer::singleShot(0, [this] {
          painted = Clock::now();
          Application->Dispatch([] { Form2->Close(); });
        });
        painted = Clock::time_point::max();
      }
    }
    return false;
  }

 private:
  UnattendedDesktop& desktop_;
};

}  // namespace

int main(int argc, char** argv) {
  const auto started = Clock::now();
  UnattendedDesktop desktop(argc, argv);
  FirstPaint first_paint(desktop);
  qApp->installEventFilter(&first_paint);
  RunProgram(desktop);
  const double ms = std::chrono::duration<double, std::milli>(first_paint.painted - started).count();
  std::printf("startup_to_first_paint_ms %.1f\npeak_rss_mb %.1f\n", ms, PeakRssMb());
  return 0;
}
