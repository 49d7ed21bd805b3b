// Course page 1, and the base of every reading page: the header strip, the
// title label and the page text. The other pages only change these.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TFormKurs1 : public TForm {
 public:
  explicit TFormKurs1(TComponent* owner) : TForm(owner) {}
  PUBLISHED_LAYOUT(TFormKurs1, "Unit_kurs1.dfm");

  PUBLISHED_COMPONENT(TImage, Image2);  // header strip
  PUBLISHED_COMPONENT(TLabel, Label1);  // page title
  PUBLISHED_COMPONENT(TMemo, Memo1);    // page text

  PUBLISHED_HANDLER(FormActivate, TObject* Sender);
};

extern TFormKurs1* FormKurs1;
