// The About window: the version line and how to reach the author.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TFormAbout : public TForm {
 public:
  explicit TFormAbout(TComponent* owner) : TForm(owner) {}
  PUBLISHED_LAYOUT(TFormAbout, "Unit_about.dfm");

  PUBLISHED_COMPONENT(TPanel, Panel1);
  PUBLISHED_COMPONENT(TMemo, Memo1);

  PUBLISHED_HANDLER(FormActivate, TObject* Sender);
};

extern TFormAbout* FormAbout;
