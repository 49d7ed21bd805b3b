// The instructions page: the schedule of the lessons. It takes the description
// page's smaller text and adds only its own title and text.
#pragma once

#include "Unit_opisanie.h"

class TFormInstrukcia : public TFormOpisanie {
 public:
  explicit TFormInstrukcia(TComponent* owner) : TFormOpisanie(owner) {}
  PUBLISHED_LAYOUT(TFormInstrukcia, "Unit_instrukcia.dfm");

  PUBLISHED_HANDLER(FormActivate, TObject* Sender);
};

extern TFormInstrukcia* FormInstrukcia;
