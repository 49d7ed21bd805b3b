// How much memory a closed window keeps: opens and closes the exercise screen
// and a reading page many times on real windows and prints the growth of the
// resident set per opening. Prints figures; asserts nothing.
#include <QApplication>
#include <cstdlib>

#include "BenchSupport.h"
#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit_kurs1.h"

namespace {

void OpenAndClose(int times, TSpeedButton* TForm2::*button, std::function<TForm*()> opened,
                  std::function<void()> done) {
  if (times == 0) {
    done();
    return;
  }
  Later(1, [=] {
    Later(1, [=] {
      // Let the window paint once, as it would for a user, then close it.
      Later(1, [=] { opened()->Close(); });
    });
    (Form2->*button)->Click();
    OpenAndClose(times - 1, button, opened, done);
  });
}

}  // namespace

int main(int argc, char** argv) {
  const int times = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
  UnattendedDesktop desktop(argc, argv);
  struct Window {
    const char* name;
    TSpeedButton* TForm2::*button;
    std::function<TForm*()> opened;
  };
  const std::vector<Window> windows = {
      {"exercise screen", &TForm2::SpeedButton10, [] { return static_cast<TForm*>(Form1); }},
      {"reading page", &TForm2::SpeedButton1, [] { return static_cast<TForm*>(FormKurs1); }},
  };
  std::size_t index = 0;
  double before = 0;
  std::function<void()> measure_next;
  measure_next = [&] {
    if (index > 0) {
      const double after = CurrentRssKb();
      std::printf("%s: %d openings, RSS growth %.1f KB per closed window\n", windows[index - 1].name, times,
                  (after - before) / times);
      std::fflush(stdout);
    }
    if (index == windows.size()) {
      Later(1, [] { Form2->Close(); });
      return;
    }
    const Window& w = windows[index++];
    // One opening first, so that one-time costs (fonts, pictures) are paid.
    OpenAndClose(1, w.button, w.opened, [&, w] {
      before = CurrentRssKb();
      OpenAndClose(times, w.button, w.opened, measure_next);
    });
  };
  Later(100, measure_next);
  RunProgram(desktop);
  std::printf("peak_rss_mb %.1f\n", PeakRssMb());
  return 0;
}
