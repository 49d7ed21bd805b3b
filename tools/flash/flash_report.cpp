// Prints the flash analysis of the five lessons: `flash_report [--size WxH]
// [--rate HZ]...` (by default 1024 x 768 at 60 and at 120 Hz).
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Report.h"

int main(int argc, char** argv) {
  flash::Display display;
  std::vector<double> rates;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      if (std::sscanf(argv[++i], "%dx%d", &display.width, &display.height) != 2 || display.width < 64 ||
          display.height < 64) {
        std::fprintf(stderr, "flash_report: --size wants WIDTHxHEIGHT, each at least 64, not %s\n", argv[i]);
        return 2;
      }
    } else if (arg == "--rate" && i + 1 < argc) {
      const double hz = std::atof(argv[++i]);
      if (hz < 1 || hz > 1000) {
        std::fprintf(stderr, "flash_report: --rate wants a refresh rate from 1 to 1000 Hz, not %s\n", argv[i]);
        return 2;
      }
      rates.push_back(hz);
    } else {
      std::fprintf(stderr, "usage: flash_report [--size WIDTHxHEIGHT] [--rate HZ]...\n");
      return 2;
    }
  }
  if (rates.empty()) rates = {60, 120};
  for (std::size_t i = 0; i < rates.size(); ++i) {
    display.refresh_hz = rates[i];
    if (i) std::cout << "\n";
    flash::PrintTable(std::cout, flash::AnalyseLessons(display));
  }
  return 0;
}
