#include "Unit_kurs3.h"

TFormKurs3* FormKurs3 = nullptr;

// Found before the base's handlers, so the base layout's OnActivate binds to
// this page's own FormActivate.
std::optional<TMethod> TFormKurs3::FindMethod(const std::string& name) {
  static const MethodTable<TFormKurs3> methods = {
      {"FormActivate", &TFormKurs3::FormActivate},
  };
  if (auto m = methods.Find(this, name)) return m;
  return TFormKurs1::FindMethod(name);
}

// The launcher has just stored the page being shown in FormKurs3.
void TFormKurs3::FormActivate(TObject*) {
  FormKurs3->SetHeight(600);
  FormKurs3->SetWidth(799);
}
