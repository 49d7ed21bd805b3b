// The class library on the simulated desktop: timers in virtual time,
// property setters, labels, anchors, message boxes and handler exceptions.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Buttons.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "LayoutReader.h"
#include "PlainForm.h"
#include "StdCtrls.h"
#include "SimBackend.h"

using toolkit::sim::Ms;

namespace {

// An application on a simulated desktop, driven by its script.
class ToolkitTest : public ::testing::Test {
 protected:
  // Declared before app, which is built on it: members are constructed in this order and destroyed
  // in reverse, so the desktop outlives the application.
  toolkit::sim::SimBackend sim;
  TApplication app{sim};

  // Turns the loop until the application terminates. A test queues its steps first; the last one,
  // often with no action, marks how far virtual time runs.
  void RunScript() {
    while (!app.Terminated()) app.HandleMessage();
  }
  // Taken from the application's timers, not from the desktop. Inside a tick that clock reads as
  // the tick's deadline, so a tick due at 200 ms but delivered at 275 counts as 200.
  Nanos Elapsed() { return app.Timers().Now() - start_; }
  Nanos start_ = sim.Now();
};

}  // namespace

// ------------------------------------------------------------------ timers

class TimerTest : public ToolkitTest {
 protected:
  // Created with the application as its owner. One test deletes it early, so code that runs after
  // such a step must not touch this pointer.
  TTimer* timer = new TTimer(&app);
  std::vector<Nanos> ticks;
  std::function<void()> on_tick;

  // A new timer is already enabled, so it is switched off here. Each test then sets its interval
  // first and starts the countdown at a moment of its own choosing.
  void SetUp() override {
    timer->SetEnabled(false);
    timer->OnTimer = [this](TObject*) {
      // Recorded in whole milliseconds and before on_tick runs, so whatever on_tick does to the
      // timer cannot alter the time noted for this tick.
      ticks.push_back(Elapsed() / kNanosPerMs);
      if (on_tick) on_tick();
    };
  }
  // Takes times counted from the start of the test, whereas the desktop's After counts from the
  // step queued before. At(50) followed by At(250) therefore queues delays of 50 and 200 ms. Calls
  // must come in ascending order, or the delay would turn negative.
  void At(long long ms, std::function<void()> action) {
    sim.After(start_ + Ms(ms) - last_, std::move(action));
    last_ = start_ + Ms(ms);
  }
  Nanos last_ = start_;
};

TEST_F(TimerTest, FirstTickComesOneIntervalAfterEnablingThenRunsFromEachDeadline) {
  timer->SetInterval(100);
  timer->SetEnabled(true);
  // A step without an action only keeps the run going until 350 ms, which leaves room for the tick
  // at 300 but not for the one at 400.
  At(350, nullptr);
  RunScript();
  EXPECT_EQ(ticks, (std::vector<Nanos>{100, 200, 300}));
}

// Had either setter restarted the countdown at 50 ms, the ticks would have come at 150 and 250
// instead.
TEST_F(TimerTest, SettingTheValueItHasRestartsNothing) {
  timer->SetInterval(100);
  timer->SetEnabled(true);
  At(50, [this] {
    timer->SetInterval(100);
    timer->SetEnabled(true);
  });
  At(250, nullptr);
  RunScript();
  EXPECT_EQ(ticks, (std::vector<Nanos>{100, 200}));
}

// Each change is made at 50 ms, halfway through the first countdown of 100. A new interval of 80
// gives 50 + 80 = 130, then 210 and 290; switching off and on starts a full 100 again, giving 150
// and 250.
TEST_F(TimerTest, ANewValueRearmsFromThatMoment) {
  struct Case {
    const char* name;
    std::function<void(TTimer*)> change;
    std::vector<Nanos> expected;
  };
  const Case cases[] = {
      {"new interval", [](TTimer* t) { t->SetInterval(80); }, {130, 210, 290}},
      {"disabled and enabled", [](TTimer* t) { t->SetEnabled(false); t->SetEnabled(true); }, {150, 250}},
      {"interval 0 stops the countdown", [](TTimer* t) { t->SetInterval(0); }, {}},
      {"switched off", [](TTimer* t) { t->SetEnabled(false); }, {}},
  };
  for (const Case& c : cases) {
    // Every case has its own desktop and application, so no timer or step left from one case
    // reaches the next.
    toolkit::sim::SimBackend local;
    TApplication local_app(local);
    const Nanos start = local.Now();
    std::vector<Nanos> got;
    auto* t = new TTimer(&local_app);
    t->OnTimer = [&](TObject*) { got.push_back((local_app.Timers().Now() - start) / kNanosPerMs); };
    // There is no SetEnabled(true) here: the timer is enabled from its creation, and the countdown
    // runs without it.
    t->SetInterval(100);
    local.After(Ms(50), [&] { c.change(t); });
    // This delay counts from the step at 50 ms, so the run ends at 300 ms: late enough for the
    // tick at 290 and too early for one at 350 or 370.
    local.After(Ms(250), nullptr);
    while (!local_app.Terminated()) local_app.HandleMessage();
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

// Being enabled for 500 ms with interval 0 counts for nothing. The countdown starts when the
// interval becomes 10, hence 510 and 520, and the run ends before 530.
TEST_F(TimerTest, IntervalZeroRunsNoCountdownUntilAnIntervalIsSet) {
  timer->SetInterval(0);
  timer->SetEnabled(true);
  At(500, [this] { timer->SetInterval(10); });
  At(525, nullptr);
  RunScript();
  EXPECT_EQ(ticks, (std::vector<Nanos>{510, 520}));
}

// The loop is busy from 50 to 275 ms, so the deadlines at 100 and 200 both pass unserved. They are
// merged into one tick that carries the later deadline, and the next stays on the original grid at
// 300 rather than at 375.
TEST_F(TimerTest, ALateTickIsDeliveredOnceAtItsLatestDeadline) {
  timer->SetInterval(100);
  timer->SetEnabled(true);
  // A slow handler keeps the loop busy past two deadlines.
  At(50, [this] { sim.Busy(Ms(225)); });
  At(350, nullptr);
  RunScript();
  EXPECT_EQ(ticks, (std::vector<Nanos>{200, 300}));
}

TEST_F(TimerTest, ATickThatChangesTheIntervalRearmsFromItsOwnDeadline) {
  timer->SetInterval(100);
  timer->SetEnabled(true);
  // Runs inside the tick, so the change takes effect while the timer is being served; the new
  // interval must count from this tick's deadline.
  on_tick = [this] { timer->SetInterval(static_cast<std::uint32_t>(timer->Interval() - 10)); };
  At(30, [this] { sim.Busy(Ms(95)); });  // the first tick is delivered 25 ms late
  // The fourth tick, at 340, leaves an interval of 60, so the next deadline is 400. Ending at 399
  // keeps it out by one millisecond.
  At(399, nullptr);
  RunScript();
  // 100, then +90, +80, +70: the lateness of the first tick is not carried.
  EXPECT_EQ(ticks, (std::vector<Nanos>{100, 190, 270, 340}));
}

TEST_F(TimerTest, ATimerWithoutHandlerOrDestroyedNeverTicks) {
  timer->SetInterval(10);
  timer->SetEnabled(true);
  auto* silent = new TTimer(&app);
  silent->SetInterval(10);
  // The timer is enabled and has an interval, but with no OnTimer it is not armed at all, so it
  // cannot wake the loop for nothing.
  EXPECT_FALSE(silent->Deadline().has_value());
  // Deleted between the ticks due at 10 and 20 ms. The second must not arrive, and the timer list
  // must forget the deadline, which the last check confirms.
  At(15, [this] { delete timer; });
  At(100, nullptr);
  RunScript();
  EXPECT_EQ(ticks, (std::vector<Nanos>{10}));
  EXPECT_FALSE(app.Timers().NextDeadline().has_value());
}

// ----------------------------------------------------------------- setters

class SetterTest : public ToolkitTest {
 protected:
  TPlainForm* form = nullptr;
  TPanel* panel = nullptr;
  TLabel* label = nullptr;
  // Builds the form from layout text and looks its controls up by name. The label sits inside the
  // panel, so it can take the panel's font and colour.
  void SetUp() override {
    form = NewForm<TPlainForm>(&app, R"(
object Form: TPlainForm
  ClientWidth = 200
  ClientHeight = 100
  object Panel: TPanel
    Left = 10
    Top = 10
    Width = 100
    Height = 50
    Color = clRed
    Caption = 'x'
    object Label: TLabel
      Left = 5
      Top = 5
      Caption = 'word'
    end
  end
end)");
    panel = dynamic_cast<TPanel*>(form->FindComponent("Panel"));
    label = dynamic_cast<TLabel*>(form->FindComponent("Label"));
    // A fatal failure in SetUp keeps the test body from running, so the tests can use both
    // pointers unchecked.
    ASSERT_TRUE(panel && label);
    // Building the form marks its controls as changed. Flushing here makes the tests start from an
    // empty set, so whatever they find in it is their own doing.
    Application->Sync().Flush();
  }
};

// Unflushed() holds the controls changed since the last flush, which makes it the measure of
// whether a setter did anything. Every value in the first table repeats one from the layout or
// reads the current one back.
TEST_F(SetterTest, AValueSetAgainChangesNothing) {
  const std::pair<const char*, std::function<void()>> same[] = {
      {"colour", [&] { panel->SetColor(clRed); }},
      {"caption", [&] { panel->SetCaption("x"); }},
      {"visible", [&] { panel->SetVisible(true); }},
      {"bounds", [&] { panel->SetBounds(10, 10, 100, 50); }},
      {"width", [&] { panel->SetWidth(100); }},
      {"font colour", [&] { label->Font().SetColor(label->Font().Color()); }},
      {"font size", [&] { label->Font().SetSize(label->Font().Size()); }},
      {"label caption", [&] { label->SetCaption("word"); }},
  };
  // Nothing flushes between these entries, so a setter that does mark a change makes the later
  // names fail too; the first name reported is the one to look at.
  for (const auto& [name, set] : same) {
    set();
    EXPECT_TRUE(Application->Sync().Unflushed().empty()) << name;
  }
  const std::pair<const char*, std::function<void()>> changed[] = {
      {"colour", [&] { panel->SetColor(clBlack); }},
      {"caption", [&] { panel->SetCaption("y"); }},
      {"visible", [&] { panel->SetVisible(false); }},
      {"left", [&] { panel->SetLeft(11); }},
      {"font colour", [&] { panel->Font().SetColor(clWhite); }},
  };
  for (const auto& [name, set] : changed) {
    // Each change is judged alone. Without this flush the panel would still be in the set from the
    // entry before, and every later check would pass by itself.
    Application->Sync().Flush();
    set();
    EXPECT_EQ(Application->Sync().Unflushed().count(panel), 1u) << name;
  }
}

// With its default alignment the label grows or shrinks to the right of a fixed left edge;
// right-justified, it keeps its right edge and moves the left one. A new font size must refit it
// as well, which is why its height is checked after each size.
TEST_F(SetterTest, LabelsFitTheirTextKeepingTheLeftEdgeAndFontSizesAreInPoints) {
  const int left = label->Left();
  label->SetCaption("a longer word");
  EXPECT_EQ(label->Left(), left);
  EXPECT_EQ(label->BoundsRect(), Bounds(left, 5, sim.TextExtent(label->Font(), "a longer word").cx,
                                        sim.TextExtent(label->Font(), "a longer word").cy));
  // Points at 96 pixels per inch: 12 pt is 16 px, 1 pt rounds to 1 px, 2 pt to 3.
  const std::pair<int, int> sizes[] = {{12, -16}, {1, -1}, {2, -3}, {30, -40}, {100, -133}};
  for (const auto& [points, height] : sizes) {
    label->Font().SetSize(points);
    EXPECT_EQ(label->Font().Height(), height) << points;
    EXPECT_EQ(label->Height(), sim.TextExtent(label->Font(), "a longer word").cy) << points;
  }
  label->SetAlignment(TAlignment::taRightJustify);
  const int right = label->BoundsRect().Right;
  label->SetCaption("x");
  EXPECT_EQ(label->BoundsRect().Right, right);
}

// Setting one property of a font is enough to detach the whole font from the parent. The label
// called own was given only a colour, yet it also keeps its height of -11 when the panel's font
// goes to -20.
TEST_F(SetterTest, ChildrenFollowTheirParentsFontAndColourUnlessTheyHaveTheirOwn) {
  auto* own = new TLabel(form);
  own->SetParent(panel);
  own->Font().SetColor(clWhite);
  own->SetColor(clBlack);
  panel->Font().SetHeight(-20);
  panel->Font().SetColor(clRed);
  panel->SetColor(clWhite);
  EXPECT_EQ(label->Font().Height(), -20);
  EXPECT_EQ(label->Font().Color(), clRed);
  EXPECT_EQ(label->Color(), clWhite);
  EXPECT_EQ(label->Height(), sim.TextExtent(label->Font(), "word").cy) << "the label fits its new font";
  EXPECT_EQ(own->Font().Color(), clWhite);
  EXPECT_EQ(own->Font().Height(), -11);
  EXPECT_EQ(own->Color(), clBlack);
  // A child that takes its parent's colour takes its new parent's at once.
  auto* moved = new TLabel(form);
  moved->SetParent(form);
  EXPECT_EQ(moved->Color(), form->Color());
  moved->SetParent(panel);
  EXPECT_EQ(moved->Color(), clWhite);
}

// Anchors work from the place a control had when its parent was at its earlier size, so the bounds
// are set before the panel is resized. AutoSize is off because fitting the text would replace
// those bounds.
TEST_F(SetterTest, AnchorsKeepEdgesOrProportionalCentres) {
  auto* right = new TLabel(form);
  right->SetParent(panel);
  right->SetAutoSize(false);
  right->SetBounds(80, 30, 10, 10);
  // Anchored right and bottom, the label moves by as much as the panel grows: 80 + 51 = 131 and 30
  // + 25 = 55, with its size unchanged.
  right->SetAnchors(akRight | akBottom);
  auto* centred = new TLabel(form);
  centred->SetParent(panel);
  centred->SetAutoSize(false);
  centred->SetBounds(45, 20, 11, 10);  // design centre 50, 25 of 100 x 50
  // With no anchors the control keeps its centre in proportion to the parent. Half of the odd
  // width 11 is taken as 5, so the centre is 45 + 5 = 50, and the same 5 is subtracted again when
  // the control is placed.
  centred->SetAnchors(0);
  panel->SetBounds(10, 10, 151, 75);
  EXPECT_EQ(right->BoundsRect(), Bounds(131, 55, 10, 10));
  // 50 x 151 / 100 = 75.5 rounds up to 76; 25 x 75 / 50 = 37.5 to 38.
  EXPECT_EQ(centred->BoundsRect(), Bounds(76 - 5, 38 - 5, 11, 10));
  // Back to the design size, the place is computed afresh from the centre.
  panel->SetBounds(10, 10, 100, 50);
  EXPECT_EQ(centred->BoundsRect(), Bounds(45, 20, 11, 10));
}

// Aligned controls take the edges in the order top, bottom, left, right,
// client; of two at one edge the one designed nearer it lies next to it;
// hidden ones take no room.
TEST_F(ToolkitTest, AlignedControlsTakeTheEdgesInTurnAndHiddenOnesNoRoom) {
  // The layout lists the bars out of their docking order, with the client panel first, so that the
  // result cannot come from the order of creation. Status, designed at 90, is nearer the bottom
  // edge than Tools at 75 and so lies below it.
  auto* form = NewForm<TPlainForm>(&app, R"(
object Form: TPlainForm
  ClientWidth = 200
  ClientHeight = 100
  object Stage: TPanel
    Align = alClient
  end
  object Tools: TPanel
    Top = 75
    Height = 15
    Align = alBottom
  end
  object Status: TPanel
    Top = 90
    Height = 10
    Align = alBottom
  end
  object Right: TPanel
    Width = 20
    Align = alRight
  end
  object Left: TPanel
    Width = 30
    Align = alLeft
  end
  object Spare: TPanel
    Top = 40
    Height = 50
    Align = alTop
    Visible = False
  end
  object Title: TPanel
    Height = 12
    Align = alTop
  end
end)");
  // Gives null for a name that is missing or not a control, and the steps use the result
  // unchecked, so the names in the table must match the layout.
  const auto control = [form](const char* name) { return dynamic_cast<TControl*>(form->FindComponent(name)); };
  // The steps run on one form and build on each other, so their order matters. With 12 taken by
  // Title, 10 by Status and 15 by Tools, 100 leaves 63 for the middle; at height 150 it is 113,
  // and hiding Status gives back 10 for 123.
  const struct {
    const char* when;
    std::function<void()> change;
    std::vector<std::pair<const char*, TRect>> expected;
  } steps[] = {
      {"as designed",
       nullptr,
       {{"Title", Bounds(0, 0, 200, 12)},
        {"Status", Bounds(0, 90, 200, 10)},
        {"Tools", Bounds(0, 75, 200, 15)},
        {"Left", Bounds(0, 12, 30, 63)},
        {"Right", Bounds(180, 12, 20, 63)},
        {"Stage", Bounds(30, 12, 150, 63)}}},
      {"taller",
       [&] { form->SetClientHeight(150); },
       {{"Status", Bounds(0, 140, 200, 10)}, {"Tools", Bounds(0, 125, 200, 15)}, {"Stage", Bounds(30, 12, 150, 113)}}},
      {"the status bar hidden",
       [&] { control("Status")->SetVisible(false); },
       {{"Tools", Bounds(0, 135, 200, 15)}, {"Left", Bounds(0, 12, 30, 123)}, {"Stage", Bounds(30, 12, 150, 123)}}},
      // Designed below the title, the spare bar comes below it.
      {"the spare bar shown",
       [&] { control("Spare")->SetVisible(true); },
       {{"Title", Bounds(0, 0, 200, 12)}, {"Spare", Bounds(0, 12, 200, 50)}, {"Stage", Bounds(30, 62, 150, 73)}}},
      {"the left bar taken off the window",
       [&] { control("Left")->SetParent(nullptr); },
       {{"Right", Bounds(180, 62, 20, 73)}, {"Stage", Bounds(0, 62, 180, 73)}}},
      // Smaller than its bars: what remains is empty, never of negative size.
      {"smaller than the bars",
       [&] {
         // Bars keep their own thickness even when there is no room: Right is still 20 wide and so
         // starts at 15 - 20 = -5, and the middle still begins at 12 + 50 = 62 although the window
         // is only 40 high.
         form->SetClientWidth(15);
         form->SetClientHeight(40);
       },
       {{"Title", Bounds(0, 0, 15, 12)}, {"Right", Bounds(-5, 62, 20, 0)}, {"Stage", Bounds(0, 62, 0, 0)}}},
  };
  for (const auto& step : steps) {
    // The first step has no change to make; its empty function must be skipped, because calling it
    // would throw.
    if (step.change) step.change();
    for (const auto& [name, bounds] : step.expected)
      EXPECT_EQ(control(name)->BoundsRect(), bounds) << step.when << ": " << name;
  }
}

// ----------------------------------------------------- boxes and exceptions

TEST_F(ToolkitTest, MessageDialogsHaveTheirTitlesButtonsDefaultsAndEscape) {
  // Escape stands for the mildest button present: No beside Yes, Cancel beside OK, and OK when it
  // is alone. The first button is the default in each case.
  struct Case {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    const char* caption;
    std::vector<std::string> captions;
    int default_button;
    TModalResult escape;
  };
  const Case cases[] = {
      {TMsgDlgType::mtConfirmation, mbYes | mbNo, "Confirm", {"&Yes", "&No"}, 0, mrNo},
      {TMsgDlgType::mtInformation, mbOK, "Information", {"OK"}, 0, mrOk},
      {TMsgDlgType::mtWarning, mbOK | mbCancel, "Warning", {"OK", "Cancel"}, 0, mrCancel},
  };
  // All boxes are opened first and examined afterwards, so the desktop's records must line up with
  // the table by index; the one from ShowMessage comes last, at index 3.
  for (const Case& c : cases) MessageDlg("text", c.type, c.buttons, 0);
  ShowMessage("plain");
  ASSERT_EQ(sim.Boxes().size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& box = sim.Boxes()[i].request;
    EXPECT_EQ(box.caption, cases[i].caption);
    std::vector<std::string> captions;
    for (const auto& b : box.buttons) captions.push_back(b.caption);
    EXPECT_EQ(captions, cases[i].captions);
    EXPECT_EQ(box.default_button, cases[i].default_button);
    EXPECT_EQ(box.escape_result, cases[i].escape);
  }
  const auto& plain = sim.Boxes()[3].request;
  EXPECT_EQ(plain.type, TMsgDlgType::mtCustom);
  EXPECT_EQ(plain.caption, "zorvela");
  EXPECT_EQ(plain.text, "plain");
}

// A window asks its OnClose before it closes, modal or not; what the
// handler answers decides, and one that fails is reported while the modal
// window still closes.
TEST_F(ToolkitTest, AWindowAsksItsOnCloseAndAFailingOneIsShown) {
  // OnClose receives the action already set to caHide and may overwrite it. The handler captures
  // answer by reference, so the test can refuse the first Close with caNone and allow the second
  // without replacing the handler.
  auto* main = NewForm<TPlainForm>(&app, "object Main: TPlainForm\nend");
  auto* window = NewForm<TPlainForm>(&app, "object Window: TPlainForm\nend");
  main->Show();
  window->Show();
  int asked = 0;
  TCloseAction answer = TCloseAction::caNone;
  window->OnClose = [&](TObject*, TCloseAction& action) {
    ++asked;
    EXPECT_EQ(action, TCloseAction::caHide);
    action = answer;
  };
  window->Close();
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(window->Visible()) << "kept open by its OnClose";
  answer = TCloseAction::caHide;
  window->Close();
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(window->Visible());

  auto* dialog = NewForm<TPlainForm>(&app, "object Dialog: TPlainForm\nend");
  dialog->OnClose = [](TObject*, TCloseAction&) { throw Exception("Окно не закрыть"); };
  // Queued before ShowModal, which does not return until the dialog has closed; nothing after that
  // call could close it.
  sim.After(Ms(10), [&] { EXPECT_TRUE(sim.CloseWindow(dialog)); });
  TModalResult result = mrNone;
  // The handler's exception must not come out of ShowModal. It ends up in an error box, and the
  // dialog still returns mrCancel, as closing by the window's close box does.
  EXPECT_NO_THROW(result = dialog->ShowModal());
  EXPECT_EQ(result, mrCancel);
  EXPECT_FALSE(dialog->Visible());
  ASSERT_EQ(sim.Boxes().size(), 1u);
  EXPECT_EQ(sim.Boxes()[0].request.text, "Окно не закрыть.");
  EXPECT_EQ(sim.Boxes()[0].request.type, TMsgDlgType::mtError);
}

// A toolkit exception and a standard one each bring up a box, while Abort ends the handler
// silently, so four clicks make two boxes. Here the standard exception's own text is shown, unlike
// in a failure at start-up, where the box stays empty.
TEST_F(ToolkitTest, AnExceptionFromAHandlerIsShownAndTheLoopGoesOn) {
  auto* form = NewForm<TPlainForm>(&app, R"(
object Form: TPlainForm
  object Button: TSpeedButton
    Width = 10
    Height = 10
    OnClick = ButtonClick
  end
end)");
  auto* button = dynamic_cast<TSpeedButton*>(form->FindComponent("Button"));
  form->Show();
  int clicks = 0;
  const std::function<void()> throws[] = {
      [] { throw Exception("Ошибка"); },
      [] { Abort(); },
      [] { throw std::runtime_error("bad"); },
      [] {},
  };
  int which = 0;
  form->on_button = [&](TObject*) {
    ++clicks;
    // The index moves on before the chosen function throws, so the next click takes the next
    // entry. The last entry does nothing and shows that clicks still arrive after three failures.
    throws[which++]();
  };
  // Each delay counts from the step before, so the clicks come at 10, 20, 30 and 40 ms, one after
  // another.
  for (int i = 0; i < 4; ++i) sim.After(Ms(10), [&] { EXPECT_TRUE(sim.Click(button)); });
  RunScript();
  EXPECT_EQ(clicks, 4);
  ASSERT_EQ(sim.Boxes().size(), 2u) << "the silent abort shows nothing";
  EXPECT_EQ(sim.Boxes()[0].request.text, "Ошибка.");
  EXPECT_EQ(sim.Boxes()[0].request.type, TMsgDlgType::mtError);
  EXPECT_EQ(sim.Boxes()[1].request.text, "bad.");
  EXPECT_TRUE(form->Enabled());
}
