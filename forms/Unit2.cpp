#include "Unit2.h"

#include "Unit1.h"
#include "Unit_about.h"
#include "Unit_instrukcia.h"
#include "Unit_kurs1.h"
#include "Unit_kurs2.h"
#include "Unit_kurs3.h"
#include "Unit_kurs4.h"
#include "Unit_kurs5.h"
#include "Unit_opisanie.h"

TForm2* Form2 = nullptr;

namespace {

// The one way a window is opened: a new instance owned by the application
// replaces the previous one in the class's global reference (which stays
// alive, hidden) and is shown modally; its result is of no interest.
template <class F>
void OpenWindow(F*& reference) {
  reference = NewForm<F>(Application);
  reference->ShowModal();
}

}  // namespace

// Start-up has already pointed Form2 at the window being created.
void TForm2::FormCreate(TObject*) {
  Form2->SetHeight(634);
  Form2->SetWidth(808);
}

void TForm2::SpeedButton1Click(TObject*) { OpenWindow(FormKurs1); }

void TForm2::SpeedButton2Click(TObject*) { OpenWindow(FormKurs2); }

void TForm2::SpeedButton3Click(TObject*) { OpenWindow(FormKurs3); }

void TForm2::SpeedButton4Click(TObject*) { OpenWindow(FormKurs4); }

void TForm2::SpeedButton5Click(TObject*) { OpenWindow(FormKurs5); }

void TForm2::SpeedButton6Click(TObject*) { OpenWindow(FormOpisanie); }

void TForm2::SpeedButton7Click(TObject*) { OpenWindow(FormInstrukcia); }

void TForm2::SpeedButton9Click(TObject*) { OpenWindow(FormAbout); }

void TForm2::SpeedButton10Click(TObject*) { OpenWindow(Form1); }
