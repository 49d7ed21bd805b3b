// The launcher window: artwork, the introduction text and the buttons that
// open every other window.
#pragma once

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

// Each button handler creates a fresh window and shows it modally, so the launcher is blocked
// until that window closes. Closed windows are hidden, not destroyed, and the application owns
// them.
class TForm2 : public TForm {
 public:
  explicit TForm2(TComponent* owner) : TForm(owner) {}
  PUBLISHED_LAYOUT(TForm2, "Unit2.dfm");

  PUBLISHED_COMPONENT(TImage, Image1);
  PUBLISHED_COMPONENT(TImage, Image2);
  PUBLISHED_COMPONENT(TImage, Image3);
  PUBLISHED_COMPONENT(TImage, Image4);
  PUBLISHED_COMPONENT(TImage, Image5);
  PUBLISHED_COMPONENT(TImage, Image6);
  PUBLISHED_COMPONENT(TImage, Image7);
  PUBLISHED_COMPONENT(TImage, Image8);
  PUBLISHED_COMPONENT(TImage, Image9);
  PUBLISHED_COMPONENT(TLabel, Label1);
  // Buttons 1 to 5 open the course pages of the same number, 6 the description, 7 the
  // instructions, 9 the About window and 10 the exercise screen. There is no SpeedButton8.
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton1);
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton2);
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton3);
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton4);
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton5);
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton6);
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton7);
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton9);
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton10);
  PUBLISHED_COMPONENT(TMemo, Memo1);

  // Sets the size through Form2 rather than through this, so Form2 must already point at the
  // window being created.
  PUBLISHED_HANDLER(FormCreate, TObject* Sender);
  PUBLISHED_HANDLER(SpeedButton1Click, TObject* Sender);
  PUBLISHED_HANDLER(SpeedButton2Click, TObject* Sender);
  PUBLISHED_HANDLER(SpeedButton3Click, TObject* Sender);
  PUBLISHED_HANDLER(SpeedButton4Click, TObject* Sender);
  PUBLISHED_HANDLER(SpeedButton5Click, TObject* Sender);
  PUBLISHED_HANDLER(SpeedButton6Click, TObject* Sender);
  PUBLISHED_HANDLER(SpeedButton7Click, TObject* Sender);
  PUBLISHED_HANDLER(SpeedButton9Click, TObject* Sender);
  PUBLISHED_HANDLER(SpeedButton10Click, TObject* Sender);
};

extern TForm2* Form2;
