#include "forms/Unit2.h"

#include "forms/Unit1.h"

TForm2* Form2 = nullptr;

std::optional<TMethod> TForm2::FindMethod(const std::string& name) {
  static const MethodTable<TForm2> methods = {
      {"FormCreate", &TForm2::FormCreate},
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

// Start-up has already pointed Form2 at the window being created.
void TForm2::FormCreate(TObject*) {
  Form2->SetHeight(634);
  Form2->SetWidth(808);
}

void TForm2::SpeedButton10Click(TObject*) {
  Form1 = NewForm<TForm1>(Application);
  Form1->ShowModal();
}
