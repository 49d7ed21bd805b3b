#include "Unit_kurs3.h"

TFormKurs3* FormKurs3 = nullptr;

// The launcher has just stored the page being shown in FormKurs3.
void TFormKurs3::FormActivate(TObject*) {
  FormKurs3->SetHeight(600);
  FormKurs3->SetWidth(799);
}
