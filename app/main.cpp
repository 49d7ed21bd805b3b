#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <cstdio>

#include "Program.h"
#include "QtBackend.h"

int main(int argc, char** argv) {
  // Without a display Qt would abort with a message about platform plugins.
  if (!toolkit::qt::QtBackend::DisplayConfigured()) {
    const char* self = argc > 0 && argv[0] && argv[0][0] ? argv[0] : ZORVELA_NAME;
    std::fprintf(stderr,
                 "%s: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Run it on a desktop, or without one under a virtual display:\n"
                 "  xvfb-run -a %s\n",
                 ZORVELA_NAME, self);
    return 1;
  }
  if (const std::string why = toolkit::qt::QtBackend::ChooseDisplay(); !why.empty()) {
    std::fprintf(stderr, "zorvela: %s\n", why.c_str());
    return 1;
  }
  toolkit::qt::QtBackend backend(argc, argv);
  // How the desktop matches the windows to the installed desktop entry: the
  // X11 window class is the application name (the entry's StartupWMClass),
  // the Wayland app ID is the desktop file name. No display name is set: Qt
  // would append it to every window and message box title.
  QCoreApplication::setApplicationName(QStringLiteral(ZORVELA_NAME));
  QCoreApplication::setApplicationVersion(QStringLiteral(ZORVELA_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral(ZORVELA_APP_ID));
  return RunProgram(backend);
}
