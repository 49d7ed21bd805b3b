#include "Unit_kurs4.h"

TFormKurs4* FormKurs4 = nullptr;

// Found before the base's handlers, so the base layout's OnActivate binds to
// this page's own FormActivate.
std::optional<TMethod> TFormKurs4::FindMethod(const std::string& name) {
  static const MethodTable<TFormKurs4> methods = {
      {"FormActivate", &TFormKurs4::FormActivate},
  };
  if (auto m = methods.Find(this, name)) return m;
  return TFormKurs1::FindMethod(name);
}

// The launcher has just stored the page being shown in FormKurs4.
void TFormKurs4::FormActivate(TObject*) {
  FormKurs4->SetHeight(600);
  FormKurs4->SetWidth(799);
}
