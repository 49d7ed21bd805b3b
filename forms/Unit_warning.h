// The photosensitivity warning: shown before the first lesson of each run,
// over the exercise screen, before anything on it can flash.
#pragma once

#include "Buttons.h"
#include "Forms.h"
#include "StdCtrls.h"

class TFormWarning : public TForm {
 public:
  explicit TFormWarning(TComponent* owner) : TForm(owner) {}
  PUBLISHED_LAYOUT(TFormWarning, "Unit_warning.dfm");

  PUBLISHED_COMPONENT(TLabel, Label1);              // title
  PUBLISHED_COMPONENT(TMemo, Memo1);                // the warning
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton1);  // taken: the lesson may start

  PUBLISHED_HANDLER(FormCreate, TObject* Sender);
  PUBLISHED_HANDLER(FormKeyDown, TObject* Sender, TKey& Key, TShiftState Shift);
  PUBLISHED_HANDLER(SpeedButton1Click, TObject* Sender);
};

extern TFormWarning* FormWarning;

// Shows the warning unless it was taken earlier in this run: true once the
// user has taken it ("Понятно, начать занятие" or Enter), false when they
// closed it (its close box or Escape) and no lesson is to start.
bool TakeFlashWarning();
bool FlashWarningTaken();

// Puts the unit in its state at program start: the warning not yet taken.
void UnitWarningInitialization();
