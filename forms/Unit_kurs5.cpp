#include "Unit_kurs5.h"

TFormKurs5* FormKurs5 = nullptr;

// Found before the base's handlers, so the base layout's OnActivate binds to
// this page's own FormActivate.
std::optional<TMethod> TFormKurs5::FindMethod(const std::string& name) {
  static const MethodTable<TFormKurs5> methods = {
      {"FormActivate", &TFormKurs5::FormActivate},
  };
  if (auto m = methods.Find(this, name)) return m;
  return TFormKurs1::FindMethod(name);
}

// The launcher has just stored the page being shown in FormKurs5.
void TFormKurs5::FormActivate(TObject*) {
  FormKurs5->SetHeight(600);
  FormKurs5->SetWidth(799);
}
