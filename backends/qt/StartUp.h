// How a Qt program of ours starts: the checks and settings the environment
// needs before Qt runs, and the QApplication made under a watch that turns
// Qt's own dead ends at start-up (an abort, a thread that cannot start) into
// one line and exit status 1. The program, its benchmarks and the bare Qt
// floors they are measured against all start through here, so that they
// meet the same display and the same session bus.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

class QApplication;

namespace toolkit::qt {

// Why the program cannot start, in one line.
class StartUpFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether the environment names a display Qt could open; without one the
// QApplication would abort the process.
bool DisplayConfigured();

// Readies the environment and makes the QApplication; `argc` must outlive it.
// Throws StartUpFailure when a limit is too low for the program, the display
// the environment names does not answer within a few seconds, or the
// platform QT_QPA_PLATFORM names is not installed or has no screen here.
// Where Qt itself would abort, prints one line and exits with status 1.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

}  // namespace toolkit::qt
