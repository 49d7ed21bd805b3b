// Course page 2.
#pragma once

#include "Unit_kurs1.h"

// Needs its own FormActivate, because the inherited one resizes the window in FormKurs1.
class TFormKurs2 : public TFormKurs1 {
 public:
  explicit TFormKurs2(TComponent* owner) : TFormKurs1(owner) {}
  PUBLISHED_LAYOUT(TFormKurs2, "Unit_kurs2.dfm");

  PUBLISHED_HANDLER(FormActivate, TObject* Sender);
};

extern TFormKurs2* FormKurs2;
