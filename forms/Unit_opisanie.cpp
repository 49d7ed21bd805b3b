#include "Unit_opisanie.h"

TFormOpisanie* FormOpisanie = nullptr;

// The launcher has just stored the page being shown in FormOpisanie.
void TFormOpisanie::FormActivate(TObject*) {
  FormOpisanie->SetHeight(630);
  FormOpisanie->SetWidth(799);
}
