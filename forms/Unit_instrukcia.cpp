#include "Unit_instrukcia.h"

TFormInstrukcia* FormInstrukcia = nullptr;

// The launcher has just stored the page being shown in FormInstrukcia.
void TFormInstrukcia::FormActivate(TObject*) {
  FormInstrukcia->SetHeight(600);
  FormInstrukcia->SetWidth(799);
}
