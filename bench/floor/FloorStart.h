// A floor starts Qt as the program does (StartUp.h): on the same display,
// with the same session bus, and with one line where it cannot start.
#pragma once

#include <QApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>

#include "StartUp.h"

namespace bench {

inline std::unique_ptr<QApplication> StartFloor(int& argc, char** argv) {
  try {
    return toolkit::qt::StartApplication(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, e.what());
    std::exit(1);
  }
}

}  // namespace bench
