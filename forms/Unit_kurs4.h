// Course page 4.
#pragma once

#include "Unit_kurs1.h"

class TFormKurs4 : public TFormKurs1 {
 public:
  explicit TFormKurs4(TComponent* owner) : TFormKurs1(owner) {}
  PUBLISHED_LAYOUT(TFormKurs4, "Unit_kurs4.dfm");

  // Sizes the window through FormKurs4, which must therefore be set before the page activates.
  PUBLISHED_HANDLER(FormActivate, TObject* Sender);
};

extern TFormKurs4* FormKurs4;
