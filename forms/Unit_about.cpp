#include "Unit_about.h"

TFormAbout* FormAbout = nullptr;

std::optional<TMethod> TFormAbout::FindMethod(const std::string& name) {
  static const MethodTable<TFormAbout> methods = {
      {"FormActivate", &TFormAbout::FormActivate},
  };
  if (auto m = methods.Find(this, name)) return m;
  return TForm::FindMethod(name);
}

void TFormAbout::BindComponents() {
  Bind(Panel1, "Panel1");
  Bind(Memo1, "Memo1");
}

// The launcher has just stored the window being shown in FormAbout. The
// window ends up smaller than its designed client area, its corner left where
// the centring put it.
void TFormAbout::FormActivate(TObject*) {
  FormAbout->SetHeight(200);
  FormAbout->SetWidth(300);
}
