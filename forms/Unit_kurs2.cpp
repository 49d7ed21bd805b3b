#include "Unit_kurs2.h"

TFormKurs2* FormKurs2 = nullptr;

// The launcher has just stored the page being shown in FormKurs2.
void TFormKurs2::FormActivate(TObject*) {
  FormKurs2->SetHeight(600);
  FormKurs2->SetWidth(799);
}
