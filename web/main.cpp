// Зорвела in a web page: the program on the browser backend. The page starts
// it once its faces are loaded and the warning has been read.
#include "Program.h"
#include "Page.h"
#include "WebBackend.h"

int main() {
  int code = 0;
  {
    toolkit::web::WebBackend backend;
    code = RunProgram(backend);
  }
  toolkit::web::page::Ended();
  return code;
}
