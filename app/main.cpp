#include <cstdio>

#include "Program.h"
#include "QtBackend.h"

int main(int argc, char** argv) {
  // Without a display Qt would abort with a message about platform plugins.
  if (!toolkit::qt::QtBackend::DisplayConfigured()) {
    std::fprintf(stderr,
                 "zorvela: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                 "Run it on a desktop, or without one under a virtual display:\n"
                 "  xvfb-run -a build/zorvela\n");
    return 1;
  }
  if (const std::string why = toolkit::qt::QtBackend::ChooseDisplay(); !why.empty()) {
    std::fprintf(stderr, "zorvela: %s\n", why.c_str());
    return 1;
  }
  toolkit::qt::QtBackend backend(argc, argv);
  return RunProgram(backend);
}
