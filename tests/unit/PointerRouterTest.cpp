// The pointer over a window's windowless controls, handed in in client
// coordinates on the simulated desktop: the class library finds the control,
// tracks hover and press, and decides between a click and a release outside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "PlainForm.h"
#include "SimBackend.h"
#include "StdCtrls.h"

namespace {

using Names = std::vector<std::string>;

// Left and Right overlap over x 60-110, Right on top; Box holds Inner with a
// label over it; Off is disabled and Gone hidden.
constexpr const char* kLayout = R"(
object Main: TPlainForm
  Caption = 'Pointer'
  ClientWidth = 300
  ClientHeight = 200
  object Left: TSpeedButton
    Left = 10
    Top = 10
    Width = 100
    Height = 40
  end
  object Right: TSpeedButton
    Left = 60
    Top = 10
    Width = 100
    Height = 40
  end
  object Off: TSpeedButton
    Left = 220
    Top = 10
    Width = 60
    Height = 30
    Enabled = False
  end
  object Gone: TSpeedButton
    Left = 220
    Top = 60
    Width = 60
    Height = 30
    Visible = False
  end
  object Box: TPanel
    Left = 10
    Top = 100
    Width = 200
    Height = 80
    object Inner: TSpeedButton
      Left = 10
      Top = 10
      Width = 80
      Height = 30
    end
    object Note: TLabel
      Left = 10
      Top = 10
      Width = 80
      Height = 30
      Caption = 'over'
    end
  end
end)";

// Fixture for the pointer tests: a form built from kLayout, a record of clicks in order, and
// helpers that find a button and read the hover. A test drives sim with pointer events and then
// compares clicked, Hovered() and Pressed().
class PointerRouterTest : public ::testing::Test {
 protected:
  // The buttons clicked, in order.
  std::vector<std::string> clicked;
  // The order of these three members matters: app is constructed with sim, and form is made with
  // the address of app, so each must exist before the next. Destruction runs the other way.
  toolkit::sim::SimBackend sim;
  TApplication app{sim};
  TPlainForm* form = NewForm<TPlainForm>(&app, kLayout);

  template <class C>
  C* Find(const char* name) {
    // A missing name and a component of another class both end as null here, and the failure names
    // what was looked up.
    auto* found = dynamic_cast<C*>(form->FindComponent(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  TSpeedButton* Button(const char* name) { return Find<TSpeedButton>(name); }

  void SetUp() override {
    // Off and Gone get handlers too, so that a click wrongly delivered to a disabled or hidden
    // button would show in clicked.
    for (const char* name : {"Left", "Right", "Off", "Gone", "Inner"})
      Button(name)->OnClick = [this, name](TObject*) { clicked.push_back(name); };
    app.Dispatch([&] { form->Show(); });
  }

  // The buttons the pointer hovers now.
  std::vector<std::string> Hovered() {
    std::vector<std::string> names;
    // The result follows this fixed order, not the order in which hover began, so expected lists
    // have to be written the same way.
    for (const char* name : {"Left", "Right", "Off", "Gone", "Inner"})
      if (Button(name)->MouseInControl()) names.push_back(name);
    return names;
  }
};

TEST_F(PointerRouterTest, AButtonClicksWhenPressedAndReleasedOverItself) {
  struct Case {
    const char* what;
    TPoint press;
    TPoint release;
    Names clicked;
  };
  // The points are client coordinates of the form. (80, 20) lies in both Left (x 10-109) and Right
  // (x 60-159). (22, 112) less Box's origin of (10, 100) is (12, 12), inside both Inner and Note.
  const Case cases[] = {
      {"pressed and released inside", {20, 20}, {30, 30}, {"Left"}},
      {"released outside, over the window", {20, 20}, {250, 150}, {}},
      {"released over another button", {20, 20}, {150, 20}, {}},
      {"released off the window", {20, 20}, {400, 300}, {}},
      {"the topmost of two overlapping", {80, 20}, {80, 20}, {"Right"}},
      {"under a label the pointer passes through", {22, 112}, {22, 112}, {"Inner"}},
      {"inside a panel, off its button", {150, 150}, {150, 150}, {}},
      {"disabled", {230, 20}, {230, 20}, {}},
      {"hidden", {230, 70}, {230, 70}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one form and one record, so clicks from the case before must go first.
    clicked.clear();
    ASSERT_TRUE(sim.PointerMove(form, c.press));
    ASSERT_TRUE(sim.PointerDown(form, c.press));
    // The result is not checked: one release point, (400, 300), lies outside the 300 x 200 client
    // area.
    sim.PointerMove(form, c.release);
    ASSERT_TRUE(sim.PointerUp(form, c.release));
    EXPECT_EQ(clicked, c.clicked);
    // A press has to end with the release whether or not it made a click.
    for (const char* name : {"Left", "Right", "Inner"}) EXPECT_FALSE(Button(name)->Pressed()) << name;
    // Takes the pointer off the window so that the next case does not start with hover left over
    // from this one.
    sim.PointerLeave(form);
  }
}

TEST_F(PointerRouterTest, TheHoverFollowsThePointerOverEnabledShownButtons) {
  struct Case {
    TPoint at;
    Names hovered;
  };
  // One continuous path: a step starts with the hover the last one left, so an expected list also
  // shows that the old button gave its hover up.
  const Case path[] = {
      {{20, 20}, {"Left"}}, {{80, 20}, {"Right"}}, {{150, 20}, {"Right"}}, {{250, 150}, {}},
      {{230, 20}, {}},      {{230, 70}, {}},       {{22, 112}, {"Inner"}},  {{150, 150}, {}},
  };
  for (const Case& step : path) {
    SCOPED_TRACE(testing::Message() << "at " << step.at.X << "," << step.at.Y);
    sim.PointerMove(form, step.at);
    EXPECT_EQ(Hovered(), step.hovered);
  }
  sim.PointerMove(form, {20, 20});
  sim.PointerLeave(form);
  EXPECT_EQ(Hovered(), Names{}) << "the pointer left the window";
}

// The pressed button keeps the pointer until the release, wherever it goes.
TEST_F(PointerRouterTest, ThePressedButtonHoldsThePointerUntilTheRelease) {
  TSpeedButton* left = Button("Left");
  sim.PointerMove(form, {20, 20});
  sim.PointerDown(form, {20, 20});
  EXPECT_TRUE(left->Pressed());
  // (150, 20) lies in Right alone, so without the hold on the pointer this move would hand the
  // hover to Right.
  sim.PointerMove(form, {150, 20});
  sim.PointerLeave(form);
  EXPECT_EQ(Hovered(), Names{"Left"}) << "neither the other button nor the window's edge takes it";
  EXPECT_TRUE(left->Pressed());
  // Back inside Left before the release, which makes it a click; releasing at (150, 20) would give
  // none.
  sim.PointerMove(form, {30, 30});
  sim.PointerUp(form, {30, 30});
  EXPECT_EQ(clicked, Names{"Left"});
  sim.PointerMove(form, {150, 20});
  EXPECT_EQ(Hovered(), Names{"Right"}) << "after the release the pointer is free again";

  // A button hidden while pressed, the release over where it was: no click.
  clicked.clear();
  sim.PointerMove(form, {22, 112});
  sim.PointerDown(form, {22, 112});
  // The panel is hidden, not the button itself, so Inner stops showing only through its parent
  // while the press is still on.
  app.Dispatch([&] { Find<TPanel>("Box")->SetVisible(false); });
  sim.PointerUp(form, {22, 112});
  EXPECT_EQ(clicked, Names{});
  EXPECT_FALSE(Button("Inner")->Pressed());
}

}  // namespace
