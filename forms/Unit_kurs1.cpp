#include "Unit_kurs1.h"

TFormKurs1* FormKurs1 = nullptr;

// The launcher has just stored the page being shown in FormKurs1.
void TFormKurs1::FormActivate(TObject*) {
  FormKurs1->SetHeight(600);
  FormKurs1->SetWidth(799);
}
