// Course page 3: the text of course page 2 under its own title.
#pragma once

#include "Unit_kurs1.h"

class TFormKurs3 : public TFormKurs1 {
 public:
  explicit TFormKurs3(TComponent* owner) : TFormKurs1(owner) {}
  PUBLISHED_LAYOUT(TFormKurs3, "Unit_kurs3.dfm");

  PUBLISHED_HANDLER(FormActivate, TObject* Sender);
};

extern TFormKurs3* FormKurs3;
