// Prints the flash analysis of the five lessons: `flash_report [--size WxH]
// [--rate HZ]...` (by default 1024 x 768 at 60 and at 120 Hz).
// `flash_report --texts` prints the warning worded from it (1024 x 768, 60
// and 120 Hz); `--check FILE...` says which of the files' warning blocks
// differ from it and fails if any does; `--update FILE...` rewrites them.
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Report.h"
#include "WarningTexts.h"

namespace {

// Two ways through: a text mode as the first argument sends main to Texts, which words both
// languages once through WordedWarnings and holds every named file against that one result;
// otherwise main reads options into one display and prints a table per rate. Exit status is 2 for
// bad options and 1 for a differing block or a file error.
struct Warnings {
  flash::Warning english, russian;
};

Warnings WordedWarnings() {
  // at60 keeps the refresh rate a Display starts with, so the 60 Hz figures rest on that default.
  flash::Display at60, at120;
  at120.refresh_hz = 120;
  const auto lessons60 = flash::AnalyseLessons(at60), lessons120 = flash::AnalyseLessons(at120);
  Warnings w{flash::WordWarning(lessons60, lessons120, flash::Language::kEnglish),
             flash::WordWarning(lessons60, lessons120, flash::Language::kRussian)};
  std::ostringstream tables;
  flash::PrintTable(tables, lessons60);
  tables << "\n";
  flash::PrintTable(tables, lessons120);
  // Only the English warning is given the tables, 60 Hz first, then a blank line and 120 Hz.
  w.english.tables = tables.str();
  return w;
}

int Texts(const std::string& mode, const std::vector<std::string>& files) {
  const Warnings w = WordedWarnings();
  if (mode == "--texts") {
    for (const flash::Warning* warning : {&w.english, &w.russian}) {
      std::cout << warning->title << "\n";
      for (const std::string& p : warning->paragraphs) std::cout << "\n" << p << "\n";
      std::cout << "\n";
    }
    return 0;
  }
  // Counts blocks, not files: one file with two differing blocks adds 2. Under --update it stays
  // 0, so rewriting blocks still exits with 0.
  int differing = 0;
  for (const std::string& file : files) {
    try {
      if (mode == "--update") {
        if (flash::UpdateFile(file, w.english, w.russian)) std::cout << "updated " << file << "\n";
        continue;
      }
      for (const flash::BlockCheck& c : flash::CheckFile(file, w.english, w.russian))
        if (!c.matches) {
          ++differing;
          std::cout << c.file << ": the warning differs from the flash analysis (make flash-texts rewrites it)\n"
                    << "--- it says:\n" << c.found << "--- the analysis says:\n" << c.expected;
        }
    } catch (const std::exception& e) {
      // The first file that throws ends the run; files updated before it stay rewritten.
      std::cerr << "flash_report: " << e.what() << "\n";
      return 1;
    }
  }
  if (mode == "--check") std::cout << files.size() << " files checked, " << differing << " warning blocks differ\n";
  return differing ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  flash::Display display;
  std::vector<double> rates;
  if (argc > 1 && (std::string(argv[1]) == "--texts" || std::string(argv[1]) == "--check" ||
                   std::string(argv[1]) == "--update"))
    return Texts(argv[1], std::vector<std::string>(argv + 2, argv + argc));
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option given last, without its value, fails the i + 1 test and ends at the usage text.
    if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &display.width, &display.height) != 2 || display.width < 64 ||
          display.height < 64) {
        std::fprintf(stderr, "flash_report: --size wants WIDTHxHEIGHT, each at least 64, not %s\n", argv[i]);
        return 2;
      }
    } else if (arg == "--rate" && i + 1 < argc) {
      // atof gives 0 for text that is no number, so the lower bound refuses that too.
      const double hz = std::atof(argv[++i]);
      if (hz < 1 || hz > 1000) {
        std::fprintf(stderr, "flash_report: --rate wants a refresh rate from 1 to 1000 Hz, not %s\n", argv[i]);
        return 2;
      }
      rates.push_back(hz);
    } else {
      std::fprintf(stderr, "usage: flash_report [--size WIDTHxHEIGHT] [--rate HZ]...\n"
                           "       flash_report --texts | --check FILE... | --update FILE...\n");
      return 2;
    }
  }
  // Filled in only after parsing, so given rates replace the defaults: --rate 75 prints one table,
  // not three.
  if (rates.empty()) rates = {60, 120};
  for (std::size_t i = 0; i < rates.size(); ++i) {
    display.refresh_hz = rates[i];
    if (i) std::cout << "\n";
    flash::PrintTable(std::cout, flash::AnalyseLessons(display));
  }
  return 0;
}
