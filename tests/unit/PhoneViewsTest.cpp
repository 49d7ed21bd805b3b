// Every window's phone view on the simulated desktop, at the sizes of the
// phones people hold, upright and turned: all its controls kept, what a finger
// presses a finger's target and apart, texts of their least size that fit
// their boxes, nothing off the screen, pages scrolled to their last line; a
// phone turned under a page. The lessons' own timing on a phone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "FormViews.h"
#include "Lessons.h"
#include "Program.h"
#include "Forms.h"
#include "MessageBoxLayout.h"
#include "SimBackend.h"
#include "StdCtrls.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit_about.h"
#include "Unit_instrukcia.h"
#include "Unit_kurs1.h"
#include "Unit_kurs2.h"
#include "Unit_kurs3.h"
#include "Unit_kurs4.h"
#include "Unit_kurs5.h"
#include "Unit_opisanie.h"
#include "Unit_warning.h"
#include "WindowFrame.h"

using toolkit::kFingerTarget;
using toolkit::kPhoneTextHeight;
using toolkit::sim::Ms;

namespace {

// A caption on a button is a label a finger reads as it presses: Material's
// 14 sp button text. Everything else to read is body text.
constexpr int kButtonTextHeight = 14;

const TSize kPhones[] = {{320, 568}, {360, 640}, {390, 844}, {430, 932},
                         {568, 320}, {640, 360}, {844, 390}, {932, 430}};

std::string SizeName(TSize s) { return std::to_string(s.cx) + "x" + std::to_string(s.cy); }

// The windows of the program, made as it makes them.
struct FormClass {
  const char* name;
  std::function<TForm*(TComponent*)> make;
};

// The global reference designates the window before its create handler
// runs, as the program's opening rule has it.
template <class F>
FormClass Make(const char* name, F*& reference) {
  return {name, [&reference](TComponent* owner) -> TForm* {
            reference = new F(owner);
            reference->InitInheritedComponent();
            reference->DoCreate();
            return reference;
          }};
}

const std::vector<FormClass>& WindowSet() {
  static const std::vector<FormClass> forms = {Make("TForm2", Form2),
                                               Make("TForm1", Form1),
                                               Make("TFormKurs1", FormKurs1),
                                               Make("TFormKurs2", FormKurs2),
                                               Make("TFormKurs3", FormKurs3),
                                               Make("TFormKurs4", FormKurs4),
                                               Make("TFormKurs5", FormKurs5),
                                               Make("TFormOpisanie", FormOpisanie),
                                               Make("TFormInstrukcia", FormInstrukcia),
                                               Make("TFormAbout", FormAbout),
                                               Make("TFormWarning", FormWarning)};
  return forms;
}

// A rectangle in the screen's coordinates.
TRect OnScreen(const TControl& c) { return c.ScreenRect(); }

// The scroll box a control is shown in, if any.
const TScrollBox* ScrolledIn(const TControl& c) {
  for (const TWinControl* p = c.Parent(); p; p = p->Parent())
    if (const auto* box = dynamic_cast<const TScrollBox*>(p)) return box;
  return nullptr;
}

void CollectShowing(const TWinControl& parent, std::vector<const TControl*>& out) {
  for (const TControl* c : parent.Controls()) {
    if (!c->Visible()) continue;
    out.push_back(c);
    if (const auto* w = dynamic_cast<const TWinControl*>(c)) CollectShowing(*w, out);
  }
}

std::vector<const TControl*> Showing(const TForm& form) {
  std::vector<const TControl*> controls;
  CollectShowing(form, controls);
  return controls;
}

int TextWidth(const TFont& font, const std::string& text) {
  return toolkit::InstalledBackend()->TextExtent(font, text).cx;
}

// What a user finds wrong with a phone view, one line each.
std::vector<std::string> Faults(const TForm& form, TSize screen) {
  std::vector<std::string> faults;
  const auto fault = [&](const TControl& c, const std::string& what) {
    faults.push_back(c.Name() + ": " + what);
  };
  const TRect whole{0, 0, screen.cx, screen.cy};
  if (form.BoundsRect() != whole) fault(form, "does not cover the screen");
  if (form.BorderStyle() != TFormBorderStyle::bsNone) {
    const toolkit::TWindowFrame bar{form.Frame(), form.Caption(), true, false, form.View()};
    const TRect close = bar.CloseBox({form.Width(), form.Height()});
    if (close.Width() < kFingerTarget || close.Height() < kFingerTarget) fault(form, "close control too small");
    // The title stands between the bar's inset and the close control.
    const TFont title = toolkit::TitleFont(form.View());
    if (title.PixelHeight() < kPhoneTextHeight) fault(form, "title of " + std::to_string(title.PixelHeight()) + " px");
    if (TextWidth(title, form.Caption()) > close.Left - 4 - 16) fault(form, "title wider than its bar");
  }
  std::vector<TRect> targets;
  for (const TControl* c : Showing(form)) {
    const TRect r = OnScreen(*c);
    const TScrollBox* box = ScrolledIn(*c);
    // In a page that scrolls, a control below the screen is scrolled to.
    const bool beside = r.Left < 0 || r.Right > screen.cx;
    const bool below = !box && (r.Top < 0 || r.Bottom > screen.cy);
    if (beside || below) fault(*c, "off the screen at " + std::to_string(r.Left) + "," + std::to_string(r.Top) + " " +
                                       std::to_string(r.Width()) + "x" + std::to_string(r.Height()));
    const int text = c->Font().PixelHeight();
    if (const auto* button = dynamic_cast<const TSpeedButton*>(c)) {
      if (r.Width() < kFingerTarget || r.Height() < kFingerTarget)
        fault(*c, "a target of " + std::to_string(r.Width()) + "x" + std::to_string(r.Height()));
      if (text < kButtonTextHeight) fault(*c, "caption of " + std::to_string(text) + " px");
      if (TextWidth(c->Font(), button->Caption()) > r.Width() - 8) fault(*c, "caption wider than the button");
      for (const TRect& other : targets)
        if (!r.Intersect(other).IsEmpty()) fault(*c, "overlaps another target");
      targets.push_back(r);
    } else if (const auto* label = dynamic_cast<const TLabel*>(c)) {
      if (text < kPhoneTextHeight) fault(*c, "text of " + std::to_string(text) + " px");
      for (const std::string& line : label->Lines())
        if (TextWidth(c->Font(), line) > r.Width()) fault(*c, "a line wider than the label: " + line);
    } else if (const auto* memo = dynamic_cast<const TMemo*>(c)) {
      if (text < kPhoneTextHeight) fault(*c, "text of " + std::to_string(text) + " px");
      const auto lines = memo->WrappedLines();
      for (const std::string& line : lines)
        if (TextWidth(c->Font(), line) > memo->TextWidth()) fault(*c, "a line wider than the box: " + line);
      if (static_cast<int>(lines.size()) * memo->LineHeight() > r.Height()) fault(*c, "text taller than the box");
    }
  }
  return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "\n  " + line;
  return all;
}

// The controls a desktop shows that are no picture: a phone shows them all.
std::set<std::string> ControlsToKeep(const TForm& form) {
  std::set<std::string> names;
  for (const TControl* c : Showing(form))
    if (!dynamic_cast<const TImage*>(c)) names.insert(c->Name());
  return names;
}

// A simulated phone: its pointer a finger before the application object
// decides what the display is.
class Phone {
 public:
  explicit Phone(TSize size) : sim(size), finger((sim.SetCoarsePointer(true), true)), app(sim) {}
  toolkit::sim::SimBackend sim;
  bool finger;
  TApplication app;
};

std::unique_ptr<Phone> PhoneOf(TSize size) { return std::make_unique<Phone>(size); }

// Shows the form as the program does and lets it lay itself out for the
// screen it is activated on.
void ShowAsTheProgramDoes(TForm* form) {
  form->Show();
  form->DoActivate();
  Application->Sync().Flush();
}

}  // namespace

TEST(PhoneViews, EveryWindowHasAPhoneViewOrIsDeclaredDesktopOnly) {
  const auto phone = PhoneOf({390, 844});
  for (const FormClass& c : WindowSet()) {
    TForm* form = c.make(&phone->app);
    EXPECT_EQ(form->View(), toolkit::FormFactor::kPhone) << c.name;
    EXPECT_TRUE(!form->PhoneViews().empty() || IsDesktopOnly(c.name))
        << c.name << " has no phone view: add one beside its layout or declare it desktop-only in forms/FormViews.h";
  }
}

TEST(PhoneViews, EveryWindowFitsEveryPhoneHeldEitherWay) {
  for (const TSize size : kPhones)
    for (const FormClass& c : WindowSet()) {
      if (IsDesktopOnly(c.name)) continue;
      std::set<std::string> keep;
      {
        toolkit::sim::SimBackend desktop({1024, 768});
        TApplication app(desktop);
        TForm* form = c.make(&app);
        ShowAsTheProgramDoes(form);
        keep = ControlsToKeep(*form);
      }
      const auto phone = PhoneOf(size);
      TForm* form = c.make(&phone->app);
      ShowAsTheProgramDoes(form);
      EXPECT_EQ(Joined(Faults(*form, size)), "") << c.name << " at " << SizeName(size);
      std::set<std::string> kept = ControlsToKeep(*form);
      for (const std::string& name : keep)
        EXPECT_TRUE(kept.contains(name)) << c.name << " at " << SizeName(size) << " lost " << name;
    }
}

namespace {

// The page's scroll box and the last thing in it.
const TScrollBox* PageOf(const TForm& form) {
  for (const TControl* c : Showing(form))
    if (const auto* box = dynamic_cast<const TScrollBox*>(c)) return box;
  return nullptr;
}

// Scrolls the page by a finger's drags to its end; true when the last line
// of its lowest control is then inside the box.
::testing::AssertionResult ScrolledToTheLastLine(toolkit::sim::SimBackend& sim, TForm& form) {
  const TScrollBox* box = PageOf(form);
  if (!box) return ::testing::AssertionFailure() << "no page to scroll";
  const TRect area = box->ScreenRect();
  const TPoint middle{area.Left + area.Width() / 2 - form.ClientOrigin().X,
                      area.Top + area.Height() / 2 - form.ClientOrigin().Y};
  for (int drag = 0; drag < 200 && box->ScrollPosition() < box->ScrollRange(); ++drag)
    if (!sim.Scroll(&form, middle, 120)) return ::testing::AssertionFailure() << "a drag did not reach the page";
  int lowest = 0;
  for (const TControl* c : Showing(form))
    if (ScrolledIn(*c) == box) lowest = std::max(lowest, c->ScreenRect().Bottom);
  if (lowest > area.Bottom)
    return ::testing::AssertionFailure() << "the end is at " << lowest << ", below the page's " << area.Bottom;
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST(PhoneViews, EveryPageScrollsByTouchToItsLastLine) {
  for (const TSize size : kPhones)
    for (const FormClass& c : WindowSet()) {
      const auto phone = PhoneOf(size);
      TForm* form = c.make(&phone->app);
      ShowAsTheProgramDoes(form);
      if (!PageOf(*form)) continue;  // the exercise screen has no page
      EXPECT_TRUE(ScrolledToTheLastLine(phone->sim, *form)) << c.name << " at " << SizeName(size);
    }
}

// A phone turned while a page is open, scrolled part of the way: the page
// covers the turned screen, is laid out for it, and still scrolls to its end.
TEST(PhoneViews, APageTurnedMidwayIsLaidOutAgain) {
  for (const FormClass& c : WindowSet()) {
    const auto phone = PhoneOf({390, 844});
    TForm* form = c.make(&phone->app);
    ShowAsTheProgramDoes(form);
    if (const TScrollBox* box = PageOf(*form)) const_cast<TScrollBox*>(box)->ScrollBy(box->ScrollRange() / 2);
    phone->sim.ChangeDisplay({844, 390});
    EXPECT_EQ(Joined(Faults(*form, {844, 390})), "") << c.name << " turned";
    if (PageOf(*form)) {
      EXPECT_TRUE(ScrolledToTheLastLine(phone->sim, *form)) << c.name << " turned";
    }
    phone->sim.ChangeDisplay({390, 844});
    EXPECT_EQ(Joined(Faults(*form, {390, 844})), "") << c.name << " turned back";
  }
}

// Narrower than the 320 px the views are made for: every window still
// covers the screen, nothing passes its sides, and what a finger presses
// keeps a finger's height.
TEST(PhoneViews, AViewportNarrowerThan320IsStillCovered) {
  for (const TSize size : {TSize{280, 500}, TSize{240, 320}})
    for (const FormClass& c : WindowSet()) {
      const auto phone = PhoneOf(size);
      TForm* form = c.make(&phone->app);
      ShowAsTheProgramDoes(form);
      EXPECT_EQ(form->BoundsRect(), (TRect{0, 0, size.cx, size.cy})) << c.name << " at " << SizeName(size);
      for (const TControl* control : Showing(*form)) {
        const TRect r = control->ScreenRect();
        EXPECT_TRUE(r.Left >= 0 && r.Right <= size.cx) << c.name << "." << control->Name() << " at " << SizeName(size);
        if (dynamic_cast<const TSpeedButton*>(control)) {
          EXPECT_GE(r.Height(), kFingerTarget) << c.name << "." << control->Name() << " at " << SizeName(size);
        }
      }
    }
}

// The program's own message boxes as a phone's alerts, at every width a
// phone has: their text at 16 px wrapped inside the box, the box within
// the screen less 16 px each side.
TEST(PhoneViews, TheProgramsMessageBoxesFitEveryPhone) {
  const auto phone = PhoneOf({390, 844});
  const TFont font = toolkit::MessageBoxFont(toolkit::FormFactor::kPhone);
  const auto width = [&](const std::string& text) { return phone->sim.TextExtent(font, text).cx; };
  const char* texts[] = {"Запустить занятие №3", "Приготовьтесь!!!!!",
                         "Занятие окончено.Повторить не ранее чем через 3 часа."};
  for (const TSize size : kPhones)
    for (const char* text : texts)
      for (const int icon : {0, 32}) {
        const int limit = toolkit::PhoneMessageBoxTextLimit(size.cx, icon);
        const auto lines = toolkit::WrapText(text, limit, width);
        int widest = 0;
        for (const std::string& line : lines) widest = std::max(widest, width(line));
        const TSize extent{widest, static_cast<int>(lines.size()) * phone->sim.TextExtent(font, "Ag").cy};
        const auto box = toolkit::LayOutPhoneMessageBox(extent, icon, 2, size.cx);
        const std::string what = std::string(text) + " at " + SizeName(size);
        EXPECT_GE(font.PixelHeight(), kPhoneTextHeight);
        EXPECT_LE(widest, box.text.Width()) << what;
        EXPECT_LE(box.client.cx, size.cx - 32) << what;
        EXPECT_LE(box.client.cy + toolkit::kPhoneTitleBar, size.cy - 32) << what;
      }
}

// ------------------------------------------------ the exercise screen on a phone

namespace {

// The deadlines of one lesson's ticks, from its button to its closing
// message, on a simulated display of `size`, the pointer a finger or not;
// `mid_lesson` runs after the tick it names.
struct LessonRun {
  std::vector<Nanos> ticks;
  std::vector<std::string> faults_after_turn;
  bool timer_ran_on = false;
  toolkit::FormFactor view = toolkit::FormFactor::kDesktop;
};

LessonRun RunLessonOn(TSize size, bool phone, int lesson, std::size_t turn_at_tick = 0, TSize turned = {}) {
  toolkit::sim::SimBackend sim(size);
  sim.SetCoarsePointer(phone);
  TakeFlashWarningWhenShown(sim);
  LessonRun run;
  sim.After(0, [&] { EXPECT_TRUE(sim.Click(Form2->SpeedButton10)); });
  sim.After(0, [&] {
    EXPECT_TRUE(StartLessonOn(sim, lesson));
  });
  sim.After(0, [&, lesson] {
    run.view = Form1->View();
    TTimer* timer = LessonTimer(*Form1, lesson);
    auto tick = timer->OnTimer;
    timer->OnTimer = [&, tick, timer](TObject* sender) {
      tick(sender);
      run.ticks.push_back(Application->Timers().Now());
      if (turn_at_tick != 0 && run.ticks.size() == turn_at_tick) {
        sim.ChangeDisplay(turned);
        run.timer_ran_on = timer->Enabled();
        // Beside the lesson's own stage: the bars, the counters and "X".
        // The lesson's own stage shows what the lesson draws, in its pixels.
        for (const std::string& fault : Faults(*Form1, turned))
          if (fault.rfind("Panel6", 0) != 0 && fault.rfind("LabelTishina", 0) != 0 && fault.rfind("Capt_", 0) != 0)
            run.faults_after_turn.push_back(fault);
      }
    };
  });
  sim.Wait(Ms(300'000));
  sim.After(0, [&] { EXPECT_TRUE(sim.CloseWindow(Form2)); });
  EXPECT_EQ(RunProgram(sim), 0);
  return run;
}

}  // namespace

// Lesson 5 slides its band down the display and back up its height + 200
// steps, a tick each 50 ms: on a 390 x 844 phone that is 1044 ticks.
TEST(PhoneLessons, Lesson5OnAPhoneFollowsItsDisplayHeight) {
  const LessonRun run = RunLessonOn({390, 844}, true, 5);
  EXPECT_EQ(run.view, toolkit::FormFactor::kPhone);
  ASSERT_EQ(run.ticks.size(), 844u + 200u);
  EXPECT_EQ(run.ticks.back() - run.ticks.front(), (844 + 200 - 1) * Ms(50));
}

TEST(PhoneLessons, Lessons1And3RunAsOnTheDesktop) {
  for (const int lesson : {1, 3}) {
    const LessonRun desktop = RunLessonOn({1024, 768}, false, lesson);
    const LessonRun phone = RunLessonOn({390, 844}, true, lesson);
    ASSERT_FALSE(desktop.ticks.empty()) << lesson;
    EXPECT_EQ(desktop.view, toolkit::FormFactor::kDesktop);
    EXPECT_EQ(phone.view, toolkit::FormFactor::kPhone);
    EXPECT_EQ(phone.ticks.size(), desktop.ticks.size()) << "lesson " << lesson;
    std::vector<Nanos> desktop_times, phone_times;
    for (const Nanos t : desktop.ticks) desktop_times.push_back(t - desktop.ticks.front());
    for (const Nanos t : phone.ticks) phone_times.push_back(t - phone.ticks.front());
    EXPECT_EQ(phone_times, desktop_times) << "lesson " << lesson;
  }
}

// Turned mid-lesson: the lesson goes on at its intervals, and the screen's
// bars, counters and "X" are laid out for the turned display.
TEST(PhoneLessons, APhoneTurnedMidLessonKeepsTheLessonGoing) {
  const LessonRun straight = RunLessonOn({390, 844}, true, 1);
  const LessonRun turned = RunLessonOn({390, 844}, true, 1, 100, {844, 390});
  EXPECT_TRUE(turned.timer_ran_on);
  EXPECT_EQ(Joined(turned.faults_after_turn), "");
  EXPECT_EQ(turned.ticks, straight.ticks);
}

// Turned while the lesson's "get ready" box is up: the screen under it is
// laid out for the turned display when the box goes, and the lesson runs.
TEST(PhoneLessons, APhoneTurnedWhileABoxIsUpStartsTheLessonTurned) {
  toolkit::sim::SimBackend sim({390, 844});
  sim.SetCoarsePointer(true);
  TakeFlashWarningWhenShown(sim);
  std::vector<std::string> faults;
  bool ran = false;
  sim.After(0, [&] { EXPECT_TRUE(sim.Click(Form2->SpeedButton10)); });
  sim.After(0, [&] {
    sim.responder = [&](const toolkit::MessageBoxRequest& box) {
      if (box.text == "Приготовьтесь!!!!!") sim.ChangeDisplay({844, 390});
      return toolkit::sim::BoxAnswer{box.text.rfind("Запустить", 0) == 0 ? mrYes : mrOk, Ms(500)};
    };
    EXPECT_TRUE(sim.Click(LessonButton(*Form1, 1)));
  });
  sim.After(Ms(2000), [&] {
    ran = LessonTimer(*Form1, 1)->Enabled();
    for (const std::string& fault : Faults(*Form1, {844, 390}))
      if (fault.rfind("Panel6", 0) != 0 && fault.rfind("LabelTishina", 0) != 0) faults.push_back(fault);
    EXPECT_TRUE(sim.Click(Form1->SpeedButton1));
  });
  sim.After(0, [&] { EXPECT_TRUE(sim.CloseWindow(Form2)); });
  EXPECT_EQ(RunProgram(sim), 0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(Joined(faults), "");
}
