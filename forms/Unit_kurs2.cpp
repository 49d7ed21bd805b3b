#include "Unit_kurs2.h"

TFormKurs2* FormKurs2 = nullptr;

// Found before the base's handlers, so the base layout's OnActivate binds to
// this page's own FormActivate.
std::optional<TMethod> TFormKurs2::FindMethod(const std::string& name) {
  static const MethodTable<TFormKurs2> methods = {
      {"FormActivate", &TFormKurs2::FormActivate},
  };
  if (auto m = methods.Find(this, name)) return m;
  return TFormKurs1::FindMethod(name);
}

// The launcher has just stored the page being shown in FormKurs2.
void TFormKurs2::FormActivate(TObject*) {
  FormKurs2->SetHeight(600);
  FormKurs2->SetWidth(799);
}
