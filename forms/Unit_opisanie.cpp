#include "Unit_opisanie.h"

TFormOpisanie* FormOpisanie = nullptr;

// Found before the base's handlers, so the base layout's OnActivate binds to
// this page's own FormActivate.
std::optional<TMethod> TFormOpisanie::FindMethod(const std::string& name) {
  static const MethodTable<TFormOpisanie> methods = {
      {"FormActivate", &TFormOpisanie::FormActivate},
  };
  if (auto m = methods.Find(this, name)) return m;
  return TFormKurs1::FindMethod(name);
}

// The launcher has just stored the page being shown in FormOpisanie.
void TFormOpisanie::FormActivate(TObject*) {
  FormOpisanie->SetHeight(630);
  FormOpisanie->SetWidth(799);
}
