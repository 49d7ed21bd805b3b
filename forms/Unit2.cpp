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

std::optional<TMethod> TForm2::FindMethod(const std::string& name) {
  static const MethodTable<TForm2> methods = {
      {"FormCreate", &TForm2::FormCreate},
      {"SpeedButton1Click", &TForm2::SpeedButton1Click},
      {"SpeedButton2Click", &TForm2::SpeedButton2Click},
      {"SpeedButton3Click", &TForm2::SpeedButton3Click},
      {"SpeedButton4Click", &TForm2::SpeedButton4Click},
      {"SpeedButton5Click", &TForm2::SpeedButton5Click},
      {"SpeedButton6Click", &TForm2::SpeedButton6Click},
      {"SpeedButton7Click", &TForm2::SpeedButton7Click},
      {"SpeedButton9Click", &TForm2::SpeedButton9Click},
      {"SpeedButton10Click", &TForm2::SpeedButton10Click},
  };
  if (auto m = methods.Find(this, name)) return m;
  return TForm::FindMethod(name);
}

void TForm2::BindComponents() {
  Bind(Image1, "Image1");
  Bind(Image2, "Image2");
  Bind(Image3, "Image3");
  Bind(Image4, "Image4");
  Bind(Image5, "Image5");
  Bind(Image6, "Image6");
  Bind(Image7, "Image7");
  Bind(Image8, "Image8");
  Bind(Image9, "Image9");
  Bind(Label1, "Label1");
  Bind(SpeedButton1, "SpeedButton1");
  Bind(SpeedButton2, "SpeedButton2");
  Bind(SpeedButton3, "SpeedButton3");
  Bind(SpeedButton4, "SpeedButton4");
  Bind(SpeedButton5, "SpeedButton5");
  Bind(SpeedButton6, "SpeedButton6");
  Bind(SpeedButton7, "SpeedButton7");
  Bind(SpeedButton9, "SpeedButton9");
  Bind(SpeedButton10, "SpeedButton10");
  Bind(Memo1, "Memo1");
}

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
