#include "Unit_kurs4.h"

TFormKurs4* FormKurs4 = nullptr;

// The launcher has just stored the page being shown in FormKurs4.
void TFormKurs4::FormActivate(TObject*) {
  FormKurs4->SetHeight(600);
  FormKurs4->SetWidth(799);
}
