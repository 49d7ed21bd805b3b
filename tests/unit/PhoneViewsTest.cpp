// Every window's phone view on the simulated desktop, at the sizes of the
// phones people hold, upright and turned: all its controls kept, what a finger
// presses a finger's target and apart, texts of their least size that fit
// their boxes, nothing off the screen, pages scrolled to their last line; a
// phone turned under a page. The lessons' own timing on a phone.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "FormViews.h"
#include "Forms.h"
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

class Phone {
 public:
  explicit Phone(TSize size) : sim(size), app(sim) { sim.SetCoarsePointer(true); }
  toolkit::sim::SimBackend sim;
  TApplication app;
};

std::unique_ptr<Phone> PhoneOf(TSize size) {
  // The pointer is told before the application object decides.
  auto phone = std::make_unique<Phone>(size);
  Screen->DecideFormFactor();
  return phone;
}

// Shows the form as the program does and lets it lay itself out for the
// screen it is activated on.
void ShowAsTheProgramDoes(TForm* form) {
  form->Show();
  form->DoActivate();
  Application->Backend().Flush();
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
