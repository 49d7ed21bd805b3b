#include "Unit_instrukcia.h"

TFormInstrukcia* FormInstrukcia = nullptr;

// Found before the base's handlers, so the base layout's OnActivate binds to
// this page's own FormActivate.
std::optional<TMethod> TFormInstrukcia::FindMethod(const std::string& name) {
  static const MethodTable<TFormInstrukcia> methods = {
      {"FormActivate", &TFormInstrukcia::FormActivate},
  };
  if (auto m = methods.Find(this, name)) return m;
  return TFormOpisanie::FindMethod(name);
}

// The launcher has just stored the page being shown in FormInstrukcia.
void TFormInstrukcia::FormActivate(TObject*) {
  FormInstrukcia->SetHeight(600);
  FormInstrukcia->SetWidth(799);
}
