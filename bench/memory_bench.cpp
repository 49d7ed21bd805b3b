// How much memory a closed window keeps: opens and closes the exercise screen
// and a reading page many times on real windows and prints the growth of the
// resident set per opening. Each opening makes a new window, which stays,
// hidden, until exit, as the window set requires; its widgets and buffers go
// when it closes. Prints figures; asserts nothing.
// Usage: memory_bench [OPENINGS]   (default 200 per window, in five rounds)
#include <QApplication>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "Program.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit_kurs1.h"

namespace {

// The growth is read over several rounds and the median taken: a window's
// buffer kept or given back once moves the resident set by megabytes, which
// spread over all openings would swamp a few kilobytes each.
constexpr int kRounds = 5;

// What the process holds, not what the allocator keeps for later use: a
// closed screen's freed buffer may stay in the heap, or not, by chance.
double HeldRssKb() {
  malloc_trim(0);
  return CurrentRssKb();
}

void OpenAndClose(int times, TSpeedButton* TForm2::*button, std::function<TForm*()> opened,
                  std::function<void()> done) {
  if (times == 0) {
    // The last window's widgets go once the loop it closed in has ended.
    Later(1, [=] { Later(1, done); });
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
  const int times = argc > 1 ? std::max(kRounds, std::atoi(argv[1])) : 200;
  const int per_round = times / kRounds;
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
  std::vector<double> rss_kb;  // before the first round and after each
  std::function<void()> measure_next;
  std::function<void()> next_round;
  next_round = [&] {
    rss_kb.push_back(HeldRssKb());
    if (rss_kb.size() <= static_cast<std::size_t>(kRounds)) {
      OpenAndClose(per_round, windows[index - 1].button, windows[index - 1].opened, next_round);
      return;
    }
    std::vector<double> growth;
    std::string rounds;
    for (std::size_t i = 1; i < rss_kb.size(); ++i) {
      growth.push_back((rss_kb[i] - rss_kb[i - 1]) / per_round);
      char value[32];
      std::snprintf(value, sizeof value, "%s%.1f", i > 1 ? ", " : "", growth.back());
      rounds += value;
    }
    std::printf("%s: %d rounds of %d openings, RSS growth %.1f KB per closed window, the median of the rounds' %s\n",
                windows[index - 1].name, kRounds, per_round, Percentile(growth, 0.5), rounds.c_str());
    std::fflush(stdout);
    measure_next();
  };
  measure_next = [&] {
    if (index == windows.size()) {
      Later(1, [] { Form2->Close(); });
      return;
    }
    const Window& w = windows[index++];
    rss_kb.clear();
    // One opening first, so that one-time costs (fonts, pictures) are paid.
    OpenAndClose(1, w.button, w.opened, next_round);
  };
  Later(100, measure_next);
  RunProgram(desktop);
  std::printf("peak_rss_mb %.1f\n", PeakRssMb());
  return 0;
}
