// The class library's containers for layouts that hold in a narrow and a
// wide box alike: a flow of controls in rows, a page that scrolls, texts
// that reflow and wrap.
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

class FlowAndScrollTest : public ::testing::Test {
 protected:
  toolkit::sim::SimBackend sim{{1024, 768}};
  TApplication app{sim};

  TPlainForm* Form(const std::string& layout) { return NewForm<TPlainForm>(&app, layout); }
  template <class C>
  static C* Find(TForm* form, const char* name) {
    return dynamic_cast<C*>(form->FindComponent(name));
  }
};

const char* const kFlow = R"(
object Form: TPlainForm
  BorderStyle = bsNone
  ClientWidth = 300
  ClientHeight = 400
  object Flow: TFlowPanel
    Align = alBottom
    AutoSize = True
    Spacing = 10
    object A: TSpeedButton
      Width = 100
      Height = 40
    end
    object B: TSpeedButton
      Width = 100
      Height = 50
    end
    object C: TSpeedButton
      Width = 120
      Height = 40
    end
    object Wide: TSpeedButton
      Width = 2000
      Height = 30
    end
  end
end)";

}  // namespace

// Rows wrap where the next control would pass the edge, share out what is
// left of the row, take their tallest control's height, and the panel is as
// tall as its rows; wider, fewer rows.
TEST_F(FlowAndScrollTest, AFlowWrapsItsRowsAndSharesTheirRoom) {
  TForm* form = Form(kFlow);
  auto* flow = Find<TFlowPanel>(form, "Flow");
  // Room 280: A and B (210) and the 70 left shared; C alone; Wide cut to the room.
  EXPECT_EQ(Find<TControl>(form, "A")->BoundsRect(), Bounds(10, 10, 135, 40));
  EXPECT_EQ(Find<TControl>(form, "B")->BoundsRect(), Bounds(155, 10, 135, 50));
  EXPECT_EQ(Find<TControl>(form, "C")->BoundsRect(), Bounds(10, 70, 280, 40));
  EXPECT_EQ(Find<TControl>(form, "Wide")->BoundsRect(), Bounds(10, 120, 280, 30));
  EXPECT_EQ(flow->BoundsRect(), Bounds(0, 400 - 160, 300, 160)) << "as tall as its rows, at the bottom";
  form->SetWidth(600);
  // Room 580: A, B and C in one row (340), 80 more each.
  EXPECT_EQ(Find<TControl>(form, "C")->BoundsRect(), Bounds(390, 10, 200, 40));
  EXPECT_EQ(flow->Height(), 10 + 50 + 10 + 30 + 10);
  Find<TControl>(form, "B")->SetVisible(false);
  EXPECT_EQ(Find<TControl>(form, "C")->Left(), 10 + 100 + 175 + 10) << "a hidden control takes no room";
}

TEST_F(FlowAndScrollTest, APageScrollsWithinItsContent) {
  TForm* form = Form(R"(
object Form: TPlainForm
  BorderStyle = bsNone
  ClientWidth = 300
  ClientHeight = 200
  object Page: TScrollBox
    Align = alClient
    object Top: TPanel
      Align = alTop
      Height = 150
    end
    object Anchored: TSpeedButton
      Left = 10
      Top = 400
      Width = 50
      Height = 100
    end
  end
end)");
  form->Show();
  auto* page = Find<TScrollBox>(form, "Page");
  auto* anchored = Find<TControl>(form, "Anchored");
  EXPECT_EQ(page->ContentHeight(), 500);
  EXPECT_EQ(page->ScrollRange(), 300);
  EXPECT_TRUE(sim.Scroll(form, {100, 100}, 120));
  EXPECT_EQ(page->ScrollPosition(), 120);
  EXPECT_EQ(anchored->Top(), 400 - 120);
  EXPECT_EQ(Find<TControl>(form, "Top")->Top(), -120);
  page->ScrollBy(1000);
  EXPECT_EQ(page->ScrollPosition(), 300) << "no further than the content's end";
  EXPECT_EQ(anchored->BoundsRect().Bottom, 200);
  // A taller box: the content's end comes up, and the page follows it.
  form->SetHeight(450);
  EXPECT_EQ(page->ScrollPosition(), 50);
  EXPECT_EQ(anchored->Top(), 350);
  page->ScrollBy(-1000);
  EXPECT_EQ(anchored->Top(), 400);
  EXPECT_FALSE(sim.Scroll(form, {100, 500}, 10)) << "below the page, nothing scrolls";
}

TEST_F(FlowAndScrollTest, ReflowJoinsTheLinesThatGoOnWithASentence) {
  TForm* form = Form(R"(
object Form: TPlainForm
  object Memo: TMemo
    Lines.Strings = (
      'Программа снимает '
      'привязанность к курению.'
      'Самое трудное – привычка.'
      ''
      '- По дороге на работу'
      'and on the way home'
      ''
      'ёлка'
      'Ёлка')
    Reflow = True
  end
end)");
  EXPECT_EQ(Find<TMemo>(form, "Memo")->Lines(),
            (std::vector<std::string>{"Программа снимает привязанность к курению.", "Самое трудное – привычка.", "",
                                      "- По дороге на работу and on the way home", "", "ёлка", "Ёлка"}));
}

// A wrapped label keeps its width and is as tall as its lines; a memo that
// sizes itself is as tall as its wrapped text and a line.
TEST_F(FlowAndScrollTest, WrappedTextsAreAsTallAsTheirLines) {
  TForm* form = Form(R"(
object Form: TPlainForm
  object Title: TLabel
    Width = 100
    Caption = 'one two three four five'
    Font.Height = -10
    WordWrap = True
  end
  object Memo: TMemo
    Width = 104
    BorderStyle = bsNone
    Font.Height = -10
    Lines.Strings = (
      'one two three four five'
      'six')
    AutoSize = True
  end
end)");
  // Ten-pixel text is 5.5 px a character and 12 px a line here.
  auto* title = Find<TLabel>(form, "Title");
  EXPECT_EQ(title->Lines(), (std::vector<std::string>{"one two three four", "five"}));
  EXPECT_EQ(title->BoundsRect(), Bounds(0, 0, 100, 24));
  auto* memo = Find<TMemo>(form, "Memo");
  EXPECT_EQ(memo->WrappedLines(), (std::vector<std::string>{"one two three four", "five", "six"}));
  EXPECT_EQ(memo->Height(), (3 + 1) * 12 + 2);
  memo->SetWidth(300);
  EXPECT_EQ(memo->Height(), (2 + 1) * 12 + 2);
}

// A panel that sizes itself holds a picture and a flow under it: narrower,
// the flow takes another row and the panel grows with it.
TEST_F(FlowAndScrollTest, APanelThatSizesItselfFollowsItsFlow) {
  TForm* form = Form(R"(
object Form: TPlainForm
  BorderStyle = bsNone
  ClientWidth = 400
  ClientHeight = 400
  object Bar: TPanel
    Align = alTop
    AutoSize = True
    object Strip: TPanel
      Align = alTop
      Height = 25
    end
    object Flow: TFlowPanel
      Align = alTop
      AutoSize = True
      Spacing = 8
      object A: TSpeedButton
        Width = 150
        Height = 48
      end
      object B: TSpeedButton
        Width = 150
        Height = 48
      end
    end
  end
  object Stage: TPanel
    Align = alClient
  end
end)");
  auto* bar = Find<TPanel>(form, "Bar");
  EXPECT_EQ(bar->Height(), 25 + 8 + 48 + 8);
  EXPECT_EQ(Find<TControl>(form, "Stage")->Top(), bar->Height());
  form->SetWidth(300);
  EXPECT_EQ(bar->Height(), 25 + 8 + 48 + 8 + 48 + 8);
  EXPECT_EQ(Find<TControl>(form, "Stage")->Top(), bar->Height());
}
