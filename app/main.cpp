#include "app/Program.h"
#include "toolkit/qt/QtBackend.h"

int main(int argc, char** argv) {
  toolkit::qt::QtBackend backend(argc, argv);
  return RunProgram(backend);
}
