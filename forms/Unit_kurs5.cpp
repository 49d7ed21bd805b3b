#include "Unit_kurs5.h"

TFormKurs5* FormKurs5 = nullptr;

// The launcher has just stored the page being shown in FormKurs5.
void TFormKurs5::FormActivate(TObject*) {
  FormKurs5->SetHeight(600);
  FormKurs5->SetWidth(799);
}
