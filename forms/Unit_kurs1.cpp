#include "Unit_kurs1.h"

TFormKurs1* FormKurs1 = nullptr;

std::optional<TMethod> TFormKurs1::FindMethod(const std::string& name) {
  static const MethodTable<TFormKurs1> methods = {
      {"FormActivate", &TFormKurs1::FormActivate},
  };
  if (auto m = methods.Find(this, name)) return m;
  return TForm::FindMethod(name);
}

void TFormKurs1::BindComponents() {
  Bind(Image2, "Image2");
  Bind(Label1, "Label1");
  Bind(Memo1, "Memo1");
}

// The launcher has just stored the page being shown in FormKurs1.
void TFormKurs1::FormActivate(TObject*) {
  FormKurs1->SetHeight(600);
  FormKurs1->SetWidth(799);
}
