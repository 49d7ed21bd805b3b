// Course page 5.
#pragma once

#include "Unit_kurs1.h"

class TFormKurs5 : public TFormKurs1 {
 public:
  explicit TFormKurs5(TComponent* owner) : TFormKurs1(owner) {}
  PUBLISHED_LAYOUT(TFormKurs5, "Unit_kurs5.dfm");

  PUBLISHED_HANDLER(FormActivate, TObject* Sender);
};

// Refers to the page opened last; earlier ones stay alive, hidden, under the application.
extern TFormKurs5* FormKurs5;
