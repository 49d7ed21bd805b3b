// The exercise screen: a full-screen window with the five lessons.
#pragma once

#include <cstdint>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

// The running lesson's step counter and its limit, shared by every exercise
// screen of a run.
extern std::int32_t StepCount;
extern std::int32_t StepLimit;

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* owner) : TForm(owner) {}
  PUBLISHED_LAYOUT(TForm1, "Unit1.dfm");

  PUBLISHED_COMPONENT(TPanel, Panel1);      // bottom bar
  PUBLISHED_COMPONENT(TPanel, PanelRight);  // right bar
  PUBLISHED_COMPONENT(TPanel, PanelLeft);   // lesson bar
  PUBLISHED_COMPONENT(TPanel, Panel4);      // top bar
  PUBLISHED_COMPONENT(TPanel, Panel5);      // stage
  PUBLISHED_COMPONENT(TPanel, Panel6);      // signal panel, the band of lessons 3 to 5
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton1);  // close button
  PUBLISHED_COMPONENT(TLabel, Label1);              // steps done
  PUBLISHED_COMPONENT(TLabel, Label2);              // steps left
  PUBLISHED_COMPONENT(TImage, Image1);
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton2);
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton3);
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton4);
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton5);
  PUBLISHED_COMPONENT(TSpeedButton, SpeedButton6);
  PUBLISHED_COMPONENT(TLabel, LabelTishina1);
  PUBLISHED_COMPONENT(TLabel, LabelTishina2);
  PUBLISHED_COMPONENT(TLabel, LabelTishina3);
  PUBLISHED_COMPONENT(TLabel, LabelTishina4);
  PUBLISHED_COMPONENT(TLabel, Capt_life);
  PUBLISHED_COMPONENT(TLabel, Capt_prinato);
  PUBLISHED_COMPONENT(TTimer, Timer1);
  PUBLISHED_COMPONENT(TTimer, Timer2);
  PUBLISHED_COMPONENT(TTimer, Timer3);
  PUBLISHED_COMPONENT(TTimer, Timer4);
  PUBLISHED_COMPONENT(TTimer, Timer5);

  PUBLISHED_HANDLER(FormActivate, TObject* Sender);
  PUBLISHED_HANDLER(FormDisplayChange, TObject* Sender);
  PUBLISHED_HANDLER(FormClose, TObject* Sender, TCloseAction& Action);
  PUBLISHED_HANDLER(FormKeyDown, TObject* Sender, TKey& Key, TShiftState Shift);
  PUBLISHED_HANDLER(SpeedButton1Click, TObject* Sender);
  PUBLISHED_HANDLER(SpeedButton2Click, TObject* Sender);
  PUBLISHED_HANDLER(SpeedButton3Click, TObject* Sender);
  PUBLISHED_HANDLER(SpeedButton4Click, TObject* Sender);
  PUBLISHED_HANDLER(SpeedButton5Click, TObject* Sender);
  PUBLISHED_HANDLER(SpeedButton6Click, TObject* Sender);
  PUBLISHED_HANDLER(Timer1Timer, TObject* Sender);
  PUBLISHED_HANDLER(Timer2Timer, TObject* Sender);
  PUBLISHED_HANDLER(Timer3Timer, TObject* Sender);
  PUBLISHED_HANDLER(Timer4Timer, TObject* Sender);
  PUBLISHED_HANDLER(Timer5Timer, TObject* Sender);

 private:
  // The start sequence up to the lesson's own steps; false when the user did
  // not confirm.
  bool StartLesson(int lesson);
  void ShowCounters();
  void FinishLesson(TTimer* timer, bool hide_words);
};

extern TForm1* Form1;

// Puts the unit's globals in their state at program start.
void Unit1Initialization();
