#include "Unit1.h"

#include "Dialogs.h"
#include "Random.h"
#include "Unit_warning.h"

TForm1* Form1 = nullptr;
std::int32_t StepCount = 0;
// StartLesson sets 450 again and lessons 3 and 4 compare with a literal 450, so changing the limit
// means changing all of these places.
std::int32_t StepLimit = 450;

namespace {
const char* const kClosingMessage = "Занятие окончено.Повторить не ранее чем через 3 часа.";
// 0x333333: the three channels are equal, so their byte order does not matter.
constexpr TColor kWordGrey = 3355443;
}  // namespace

void Unit1Initialization() {
  StepCount = 0;
  StepLimit = 450;
}

// ------------------------------------------------------------ the window

void TForm1::FormActivate(TObject*) {
  SetWidth(Screen->Width());
  SetHeight(Screen->Height());
  SetTop(0);
  SetLeft(0);
}

// A display that changed under the screen (resized, another primary, a
// monitor gone) is covered again at once; a running lesson goes on, reading
// the new sizes at its next tick.
void TForm1::FormDisplayChange(TObject* Sender) { FormActivate(Sender); }

// A closed window stays alive, hidden. A timer left running after a lesson was broken off would go
// on advancing StepCount, which the next window shares.
void TForm1::FormClose(TObject*, TCloseAction&) {
  Timer1->SetEnabled(false);
  Timer2->SetEnabled(false);
  Timer3->SetEnabled(false);
  Timer4->SetEnabled(false);
  Timer5->SetEnabled(false);
}

void TForm1::SpeedButton1Click(TObject*) { Close(); }

// Escape leaves the screen as its "X" does, mid-lesson too: a person who
// feels unwell in a flashing lesson need not aim at a corner button.
void TForm1::FormKeyDown(TObject* Sender, TKey& Key, TShiftState) {
  if (Key != VK_ESCAPE) return;
  // Zero marks the key as handled, the VCL convention.
  Key = 0;
  SpeedButton1Click(Sender);
}

// -------------------------------------------------------- lesson control

bool TForm1::StartLesson(int lesson) {
  // Nothing flashes before the warning of the run has been read and taken.
  if (!TakeFlashWarning()) return false;
  if (MessageDlg("Запустить занятие №" + IntToStr(lesson), TMsgDlgType::mtConfirmation, mbYes | mbNo, 0) != mrYes)
    return false;
  MessageDlg("Приготовьтесь!!!!!", TMsgDlgType::mtInformation, mbOK, 0);
  StepLimit = 450;
  StepCount = 0;
  return true;
}

// Lessons 1 and 2 end at step 440, so "steps left" stops at 10 there, not at 0.
void TForm1::ShowCounters() {
  Label1->SetCaption(IntToStr(StepCount));
  Label2->SetCaption(IntToStr(StepLimit - StepCount));
}

void TForm1::FinishLesson(TTimer* timer, bool hide_words) {
  // Must come before ShowMessage: timers keep ticking under a message box, and a further tick
  // would enter this method again.
  timer->SetEnabled(false);
  Panel6->SetVisible(false);
  if (hide_words) {
    LabelTishina1->SetVisible(false);
    LabelTishina2->SetVisible(false);
    LabelTishina3->SetVisible(false);
    LabelTishina4->SetVisible(false);
  }
  PanelLeft->SetVisible(true);
  PanelRight->SetVisible(true);
  ShowMessage(kClosingMessage);
  // Form1 is this window, because the launcher stores each new instance there before showing it.
  Form1->Close();
}

void TForm1::SpeedButton2Click(TObject*) {
  if (!StartLesson(1)) return;
  Panel6->SetWidth(273);
  Panel6->SetHeight(153);
  Timer1->SetEnabled(true);
  Panel6->SetVisible(true);
  // Starting from white makes the first tick turn the panel black without counting a step.
  Panel6->SetColor(clWhite);
  Panel6->SetCaption("");
  PanelLeft->SetVisible(false);
  PanelRight->SetVisible(false);
}

void TForm1::SpeedButton3Click(TObject*) {
  if (!StartLesson(2)) return;
  Panel6->SetWidth(273);
  Panel6->SetHeight(153);
  Timer2->SetEnabled(true);
  Panel6->SetVisible(true);
  PanelLeft->SetVisible(false);
  PanelRight->SetVisible(false);
}

// No size is set here because every tick of Timer3 sets the band's width and height itself.
void TForm1::SpeedButton4Click(TObject*) {
  if (!StartLesson(3)) return;
  Timer3->SetEnabled(true);
  Panel6->SetVisible(true);
  PanelLeft->SetVisible(false);
  PanelRight->SetVisible(false);
}

void TForm1::SpeedButton5Click(TObject*) {
  if (!StartLesson(4)) return;
  Timer4->SetEnabled(true);
  Panel6->SetVisible(true);
  PanelLeft->SetVisible(false);
  PanelRight->SetVisible(false);
}

void TForm1::SpeedButton6Click(TObject*) {
  if (!StartLesson(5)) return;
  Timer5->SetEnabled(true);
  Panel6->SetVisible(true);
  PanelLeft->SetVisible(false);
  PanelRight->SetVisible(false);
}

// --------------------------------------------------------------- lessons

// Lesson 1: a white flash that speeds up, with four words joining it.
void TForm1::Timer1Timer(TObject*) {
  // The delay shrinks by 1 ms per step: 450 ms at step 0, 150 ms at step 300. At step 440 it is
  // 10, which ends the lesson.
  Timer1->SetInterval(static_cast<std::uint32_t>(StepLimit - StepCount));
  if (Timer1->Interval() == 10) {
    FinishLesson(Timer1, true);
    return;
  }
  if (Panel6->Color() == clBlack) {
    Panel6->SetColor(clWhite);
    ++StepCount;
    ShowCounters();
  } else {
    Panel6->SetColor(clBlack);
  }
  LabelTishina1->SetVisible(true);
  LabelTishina2->SetVisible(true);
  LabelTishina3->SetVisible(true);
  LabelTishina4->SetVisible(true);
  const struct {
    TLabel* label;
    int threshold;
  } words[] = {{LabelTishina1, 100}, {LabelTishina2, 150}, {LabelTishina3, 200}, {LabelTishina4, 300}};
  for (const auto& w : words) {
    // Below its threshold a word is set to black on every tick; from the threshold on it
    // alternates between grey and black. At step 120 only the first word flickers.
    if (w.label->Font().Color() == clBlack && StepCount >= w.threshold)
      w.label->Font().SetColor(kWordGrey);
    else
      w.label->Font().SetColor(clBlack);
  }
}

// Lesson 2: a red pulse whose second colour escalates.
void TForm1::Timer2Timer(TObject*) {
  Timer2->SetInterval(static_cast<std::uint32_t>(StepLimit - StepCount));
  if (Timer2->Interval() == 10) {
    FinishLesson(Timer2, false);
    return;
  }
  if (Panel6->Color() == clRed) {
    Panel6->SetColor(clBlack);
    // Later lines override earlier ones: the second colour is black up to step 99, white from 100
    // to 299 and black again from 300.
    if (StepCount >= 100) Panel6->SetColor(clWhite);
    if (StepCount >= 200) Panel6->Font().SetColor(clRed);
    if (StepCount >= 300) Panel6->SetColor(clBlack);
    if (StepCount >= 300) Panel6->SetCaption("ГУБИМ!");
    ++StepCount;
    ShowCounters();
  } else {
    Panel6->SetColor(clRed);
  }
}

// Lesson 3: a full-width band that grows downwards at a random rhythm.
void TForm1::Timer3Timer(TObject*) {
  // Taken before the increment below, so the height, the end test and the captions of one tick all
  // use the same step.
  const std::int32_t s = StepCount;
  Timer3->SetInterval(static_cast<std::uint32_t>(Random(450) + 1));
  Panel6->SetWidth(Screen->Width());
  Panel6->SetLeft(0);
  Panel6->SetHeight(s);
  if (s == 450) {
    FinishLesson(Timer3, false);
    return;
  }
  // The red half returns early; only the tick that leaves red updates the caption and counts a
  // step.
  if (Panel6->Color() != clRed) {
    Panel6->SetColor(clRed);
    return;
  }
  Panel6->SetColor(clBlack);
  if (s >= 100) Panel6->SetColor(clWhite);
  if (s >= 200) Panel6->Font().SetColor(clRed);
  if (s >= 300) Panel6->SetColor(clBlack);
  // The last matching line wins, so the order must stay ascending. At step 134 the tests for 100,
  // 120, 130 and 132 all pass, and the caption has the word three times.
  if (s >= 100) Panel6->SetCaption("ПРОДОЛЖАЕМ КУРИТЬ");
  if (s >= 120) Panel6->SetCaption("ВОЗЬМИ СИГАРЕТУ");
  if (s >= 130) Panel6->SetCaption("БРОСЬ БРОСЬ");
  if (s > 132) Panel6->SetCaption("БРОСЬ БРОСЬ БРОСЬ");
  if (s > 135) Panel6->SetCaption("БРОСЬ БРОСЬ БРОСЬ БРОСЬ");
  if (s > 138) Panel6->SetCaption("БРОСЬ БРОСЬ БРОСЬ БРОСЬ БРОСЬ");
  if (s >= 300) Panel6->SetCaption("ГУБИМ!");
  if (s >= 300) Panel6->Font().SetSize(Random(100) + 1);
  ++StepCount;
  ShowCounters();
}

// Lesson 4: a band that jumps to a random height and flashes ever faster.
void TForm1::Timer4Timer(TObject*) {
  const std::int32_t s = StepCount;
  // Falls from 450 ms to 1 ms at step 449. At step 450 it comes to 0, and the end test below stops
  // the timer in the same tick.
  Timer4->SetInterval(static_cast<std::uint32_t>(StepLimit - StepCount));
  Panel6->SetCaption("ЦЕЛЬ - ЖИТЬ");
  Panel6->SetWidth(Screen->Width());
  Panel6->SetLeft(0);
  Panel6->SetTop(Random(Screen->Height()));
  Panel6->SetHeight(40);
  if (s == 450) {
    FinishLesson(Timer4, false);
    return;
  }
  if (Panel6->Color() != clWhite) {
    Panel6->SetColor(clWhite);
  } else {
    Panel6->SetColor(clBlack);
    ++StepCount;
    ShowCounters();
  }
}

// Lesson 5: a band sliding down the stage among two jumping slogans.
void TForm1::Timer5Timer(TObject*) {
  Timer5->SetInterval(50);
  Panel6->SetCaption("ЗОРВЕЛА");
  Panel6->SetWidth(Screen->Width());
  Panel6->SetLeft(0);
  Panel6->SetHeight(40);
  // One pixel per 50 ms tick, whatever StepLimit says. On a display 1080 pixels high the lesson
  // ends at step 1280, after about 64 seconds.
  Panel6->SetTop(StepCount);
  ++StepCount;
  Capt_life->SetVisible(true);
  Capt_life->SetTop(Random(Screen->Height()));
  Capt_life->SetLeft(Random(Screen->Width()));
  Capt_life->Font().SetSize(Random(30) + 1);
  Capt_prinato->SetVisible(true);
  Capt_prinato->SetTop(Random(Screen->Height()));
  Capt_prinato->SetLeft(Random(Screen->Width()));
  Capt_prinato->Font().SetSize(Random(30) + 1);
  Label1->SetCaption(IntToStr(StepCount));
  // Reached or passed: a display that shrinks mid-lesson below where the band
  // would end must still end the lesson.
  if (StepCount >= Screen->Height() + 200) FinishLesson(Timer5, false);
}
