#include "app/Program.h"

#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "toolkit/Forms.h"
#include "toolkit/Random.h"

namespace {

// The state every run of the program starts from.
void InitializeUnits() {
  ResetRandomGenerator();
  Unit1Initialization();
}

// The global references designate windows of this run only.
void ClearWindowReferences() {
  Form2 = nullptr;
  Form1 = nullptr;
}

}  // namespace

int RunProgram(toolkit::Backend& backend) {
  InitializeUnits();
  {
    TApplication application(backend);
    try {
      Application->Initialize();
      Application->CreateForm(Form2);
      Application->CreateForm(Form1);
      Application->Run();
    } catch (const Exception& e) {
      Application->ShowException(e);
    } catch (...) {
      try {
        throw Exception("");
      } catch (const Exception& e) {
        Application->ShowException(e);
      }
    }
  }
  ClearWindowReferences();
  return 0;
}
