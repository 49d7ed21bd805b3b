#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include <unistd.h>

#include "Program.h"
#include "QtBackend.h"
#include "StartUp.h"

namespace {

// Whether a command of that name is on the PATH.
bool OnPath(const std::string& command) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string folders = path;
  for (std::size_t begin = 0; begin <= folders.size();) {
    std::size_t end = folders.find(':', begin);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = end > begin ? folders.substr(begin, end - begin) : ".";
    if (access((folder + "/" + command).c_str(), X_OK) == 0) return true;
    begin = end + 1;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Without a display Qt would abort with a message about platform plugins.
  if (!toolkit::qt::DisplayConfigured()) {
    const char* self = argc > 0 && argv[0] && argv[0][0] ? argv[0] : ZORVELA_NAME;
    // A fresh machine may not have xvfb-run yet: then the hint says where it
    // comes from.
    std::fprintf(stderr,
                 "%s: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); run it on a desktop, "
                 "or on a virtual display: %sxvfb-run -a %s\n",
                 ZORVELA_NAME, OnPath("xvfb-run") ? "" : "apt-get install xvfb (as root), then ", self);
    return 1;
  }
  // Whatever keeps the program from starting is one line, not an abort.
  std::unique_ptr<toolkit::qt::QtBackend> backend;
  try {
    backend = std::make_unique<toolkit::qt::QtBackend>(argc, argv);
  } catch (const toolkit::qt::StartUpFailure& e) {
    std::fprintf(stderr, "%s: %s\n", ZORVELA_NAME, e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: cannot start: %s\n", ZORVELA_NAME, e.what());
    return 1;
  }
  // How the desktop matches the windows to the installed desktop entry: the
  // X11 window class is the application name (the entry's StartupWMClass),
  // the Wayland app ID is the desktop file name. No display name is set: Qt
  // would append it to every window and message box title.
  QCoreApplication::setApplicationName(QStringLiteral(ZORVELA_NAME));
  QCoreApplication::setApplicationVersion(QStringLiteral(ZORVELA_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral(ZORVELA_APP_ID));
  return RunProgram(*backend);
}
