// The description page: what the method is and the rules of working with it.
#pragma once

#include "Unit_kurs1.h"

class TFormOpisanie : public TFormKurs1 {
 public:
  explicit TFormOpisanie(TComponent* owner) : TFormKurs1(owner) {}
  PUBLISHED_LAYOUT(TFormOpisanie, "Unit_opisanie.dfm");

  PUBLISHED_HANDLER(FormActivate, TObject* Sender);
};

extern TFormOpisanie* FormOpisanie;
