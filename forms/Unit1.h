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

  TPanel* Panel1 = nullptr;      // bottom bar
  TPanel* PanelRight = nullptr;  // right bar
  TPanel* PanelLeft = nullptr;   // lesson bar
  TPanel* Panel4 = nullptr;      // top bar
  TPanel* Panel5 = nullptr;      // stage
  TPanel* Panel6 = nullptr;      // signal panel, the band of lessons 3 to 5
  TSpeedButton* SpeedButton1 = nullptr;  // close button
  TLabel* Label1 = nullptr;              // steps done
  TLabel* Label2 = nullptr;              // steps left
  TImage* Image1 = nullptr;
  TSpeedButton* SpeedButton2 = nullptr;
  TSpeedButton* SpeedButton3 = nullptr;
  TSpeedButton* SpeedButton4 = nullptr;
  TSpeedButton* SpeedButton5 = nullptr;
  TSpeedButton* SpeedButton6 = nullptr;
  TLabel* LabelTishina1 = nullptr;
  TLabel* LabelTishina2 = nullptr;
  TLabel* LabelTishina3 = nullptr;
  TLabel* LabelTishina4 = nullptr;
  TLabel* Capt_life = nullptr;
  TLabel* Capt_prinato = nullptr;
  TTimer* Timer1 = nullptr;
  TTimer* Timer2 = nullptr;
  TTimer* Timer3 = nullptr;
  TTimer* Timer4 = nullptr;
  TTimer* Timer5 = nullptr;

  void FormActivate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void SpeedButton1Click(TObject* Sender);
  void SpeedButton2Click(TObject* Sender);
  void SpeedButton3Click(TObject* Sender);
  void SpeedButton4Click(TObject* Sender);
  void SpeedButton5Click(TObject* Sender);
  void SpeedButton6Click(TObject* Sender);
  void Timer1Timer(TObject* Sender);
  void Timer2Timer(TObject* Sender);
  void Timer3Timer(TObject* Sender);
  void Timer4Timer(TObject* Sender);
  void Timer5Timer(TObject* Sender);

  std::optional<TMethod> FindMethod(const std::string& name) override;
  std::vector<std::string> ClassChain() const override { return {"TForm1"}; }

 protected:
  void ReadLayouts() override { ReadLayout("Unit1.dfm"); }
  void BindComponents() override;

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
