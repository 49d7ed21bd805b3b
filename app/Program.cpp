/*
 * Carries out one complete run: unit state is reset, the windows are created into their global
 * references, the message loop runs, and the references are nulled. Reset and clearing bracket the
 * application's lifetime, so a later call in the same process meets no pointers from the run
 * before.
 */
#include "Program.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit_about.h"
#include "Unit_instrukcia.h"
#include "Unit_kurs1.h"
#include "Unit_kurs2.h"
#include "Unit_kurs3.h"
#include "Unit_kurs4.h"
#include "Unit_kurs5.h"
#include "Unit_opisanie.h"
#include "Unit_warning.h"
#include "Forms.h"
#include "Random.h"

namespace {

// The state every run of the program starts from.
void InitializeUnits() {
  ResetRandomGenerator();
  Unit1Initialization();
  UnitWarningInitialization();
}

// The global references designate windows of this run only.
void ClearWindowReferences() {
  Form2 = nullptr;
  Form1 = nullptr;
  FormKurs1 = nullptr;
  FormKurs2 = nullptr;
  FormKurs3 = nullptr;
  FormKurs4 = nullptr;
  FormKurs5 = nullptr;
  FormOpisanie = nullptr;
  FormInstrukcia = nullptr;
  FormAbout = nullptr;
  FormWarning = nullptr;
}

}  // namespace

int RunProgram(toolkit::Backend& backend) {
  InitializeUnits();
  {
    // The inner block ends the application, and its windows with it, before the references are
    // cleared. Construction stands outside the try, so its exceptions reach the caller.
    TApplication application(backend);
    try {
      Application->Initialize();
      Application->CreateForm(Form2);
      Application->CreateForm(Form1);
      Application->CreateForm(FormKurs1);
      Application->CreateForm(FormKurs2);
      Application->CreateForm(FormKurs3);
      Application->CreateForm(FormKurs4);
      Application->CreateForm(FormKurs5);
      Application->CreateForm(FormOpisanie);
      Application->CreateForm(FormInstrukcia);
      Application->CreateForm(FormAbout);
      Application->Run();
    } catch (const Exception& e) {
      Application->ShowException(e);
    } catch (...) {
      try {
        // ShowException takes an Exception, so anything else thrown is replaced by one here.
        throw Exception("");
      } catch (const Exception& e) {
        Application->ShowException(e);
      }
    }
  }
  ClearWindowReferences();
  return 0;
}
