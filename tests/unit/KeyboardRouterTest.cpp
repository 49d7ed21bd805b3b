// The keys among a window's controls, on the simulated desktop: where the
// keys reach the buttons (as on the web), Tab and Shift+Tab go round the
// window's text and buttons in order with the ring on the one focused,
// Enter and Space press it, Escape closes a reading page or About and the
// focus is where it was; where they do not (the desktops the program was
// designed for), nothing of that happens and nothing looks different.
#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "RecordingCanvas.h"
#include "SimPeer.h"
#include "Unit_about.h"
#include "Unit_kurs1.h"
#include "Unit_warning.h"

namespace {

using Names = std::vector<std::string>;

// The launcher's text, then its nine buttons in the order they were made.
const Names kLauncherOrder = {"Memo1",        "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",
                              "SpeedButton5", "SpeedButton6", "SpeedButton7", "SpeedButton9", "SpeedButton10"};

class KeyboardRouterTest : public ProgramTest {
 protected:
  std::string Focused() const {
    const TControl* c = sim.KeyboardFocus();
    return c ? c->Name() : std::string("(none)");
  }

  // The controls of `form` whose look, as last given to the peers that
  // paint them, has the ring.
  Names Ringed(TForm* form) const {
    Names ringed;
    std::function<void(const TWinControl&)> scan = [&](const TWinControl& parent) {
      for (const TControl* c : parent.Controls()) {
        const toolkit::sim::SimPeer* peer = sim.PeerOf(c);
        if (peer && peer->Look().focus_ring) ringed.push_back(c->Name());
        if (const auto* w = dynamic_cast<const TWinControl*>(c)) scan(*w);
      }
    };
    scan(*form);
    return ringed;
  }

  // Tab pressed `count` times; the control focused after each.
  Names Tabs(int count, TShiftState shift = 0) {
    Names seen;
    for (int i = 0; i < count; ++i) {
      EXPECT_TRUE(sim.PressKey(VK_TAB, shift));
      seen.push_back(Focused());
    }
    return seen;
  }
};

}  // namespace

TEST_F(KeyboardRouterTest, TabGoesRoundTheLaunchersTextAndButtonsInOrderWithTheRingOnTheFocusedOne) {
  sim.SetKeysReachButtons(true);
  Then([&] {
    EXPECT_EQ(Ringed(Form2), Names{}) << "no ring before a key";
    for (const std::string& expected : kLauncherOrder) {
      ASSERT_TRUE(sim.PressKey(VK_TAB));
      EXPECT_EQ(Focused(), expected);
      // The text box's ring is its platform's; a button's is drawn here.
      EXPECT_EQ(Ringed(Form2), expected == "Memo1" ? Names{} : Names{expected});
    }
    EXPECT_EQ(Tabs(1), Names{"Memo1"}) << "round from the last button to the first stop";
    Names backwards(kLauncherOrder.rbegin(), kLauncherOrder.rend() - 1);
    EXPECT_EQ(Tabs(9, ssShift), backwards) << "Shift+Tab goes back";
    EXPECT_EQ(Tabs(1, ssShift), Names{"Memo1"});
    EXPECT_EQ(Tabs(1, ssShift), Names{"SpeedButton10"}) << "and round the other way";
    // Tab with Ctrl or Alt is the browser's or the system's, not the window's.
    EXPECT_TRUE(sim.PressKey(VK_TAB, ssCtrl));
    EXPECT_EQ(Focused(), "SpeedButton10");
  });
  RunToExit();
}

// The ring is what a painted control draws: two pixels of the ring's colour
// along its inside, over its caption, on every canvas.
TEST_F(KeyboardRouterTest, TheRingIsPaintedOverTheButtonAndGoesWithThePointer) {
  sim.SetKeysReachButtons(true);
  Then([&] {
    ASSERT_TRUE(sim.PressKey(VK_TAB));
    ASSERT_TRUE(sim.PressKey(VK_TAB));
    ASSERT_EQ(Focused(), "SpeedButton1");
    toolkit::sim::RecordingCanvas canvas;
    sim.PeerOf(Form2->SpeedButton1)->Paint(canvas);
    std::vector<TRect> ring;
    for (const auto& call : canvas.Calls())
      if (call.kind == toolkit::sim::CanvasCall::kFill && call.color == toolkit::kFocusRingColor)
        ring.push_back(call.rect);
    const std::vector<TRect> expected = {{0, 0, 137, 2}, {0, 18, 137, 20}, {0, 2, 2, 18}, {135, 2, 137, 18}};
    EXPECT_EQ(ring, expected);
    ASSERT_FALSE(canvas.Calls().empty());
    EXPECT_EQ(canvas.Calls().back().color, toolkit::kFocusRingColor) << "drawn last, over the caption";

    // The pointer used: the ring hides, the focus stays; the next Tab shows
    // it again on the next button.
    ASSERT_TRUE(sim.PointerMove(Form2, {300, 300}));
    ASSERT_TRUE(sim.PointerDown(Form2, {300, 300}));
    ASSERT_TRUE(sim.PointerUp(Form2, {300, 300}));
    EXPECT_EQ(Ringed(Form2), Names{});
    // Enter with no ring showing is the form's, not an unseen button's.
    ASSERT_TRUE(sim.PressKey(VK_RETURN));
    EXPECT_EQ(Application->ActiveForm(), Form2) << "Enter pressed a button whose ring did not show";
    EXPECT_EQ(Tabs(1), Names{"SpeedButton2"});
    EXPECT_EQ(Ringed(Form2), Names{"SpeedButton2"});
  });
  RunToExit();
}

TEST_F(KeyboardRouterTest, EnterOrSpaceOpensAPageEscapeClosesItAndTheFocusIsWhereItWas) {
  struct Case {
    const char* button;
    int tabs;  // from the launcher's first stop, its text
    TKey key;
    const char* opened;  // the page's title label, or About's caption
  };
  const Case cases[] = {
      {"SpeedButton1", 1, VK_RETURN, "Зорвела v 1.1. - Упражнение 1 - Описание"},
      {"SpeedButton2", 2, VK_SPACE, "Зорвела v 1.1. - Курс 2 Описание"},
      {"SpeedButton3", 3, VK_RETURN, "Зорвела v 1.1. - Курс 3 Описание"},
      {"SpeedButton4", 4, VK_SPACE, "Зорвела v 1.1. - Курс 4 Описание"},
      {"SpeedButton5", 5, VK_RETURN, "Зорвела v 1.1. - Курс 5 Описание"},
      {"SpeedButton6", 6, VK_SPACE, "Зорвела v 1.1. -  Описание программы"},
      {"SpeedButton7", 7, VK_RETURN, "Зорвела v 1.1. -  Инструкция по применению"},
      {"SpeedButton9", 8, VK_SPACE, "About"},
  };
  sim.SetKeysReachButtons(true);
  for (const Case& c : cases) {
    Then([&] {
      SCOPED_TRACE(c.button);
      // Round to the text, then on to the button.
      while (Focused() != "Memo1") ASSERT_TRUE(sim.PressKey(VK_TAB));
      Tabs(c.tabs);
      ASSERT_EQ(Focused(), c.button);
      TForm* page = nullptr;
      sim.Next([&] {
        page = Application->ActiveForm();
        ASSERT_NE(page, Form2);
        const auto* reading = dynamic_cast<TFormKurs1*>(page);
        EXPECT_EQ(reading ? reading->Label1->Caption() : page->Caption(), c.opened);
        // The page's own text takes Tab; Escape closes the page.
        EXPECT_EQ(Tabs(2), (Names{"Memo1", "Memo1"}));
        ASSERT_TRUE(sim.PressKey(VK_ESCAPE));
        // Run by the launcher's loop once the page has gone, else by the page's.
        sim.Next([&, page] { EXPECT_NE(Application->ActiveForm(), page) << "Escape left the page open"; });
      });
      ASSERT_TRUE(sim.PressKey(c.key));
      ASSERT_NE(page, nullptr) << "the key pressed no button";
      EXPECT_FALSE(page->Visible()) << "Escape left the page open";
      EXPECT_EQ(Application->ActiveForm(), Form2);
      EXPECT_EQ(Focused(), c.button) << "the focus came back elsewhere";
      EXPECT_EQ(Ringed(Form2), Names{c.button});
    });
  }
  // Escape on the launcher, the main window, closes nothing.
  Then([&] {
    ASSERT_TRUE(sim.PressKey(VK_ESCAPE));
    EXPECT_TRUE(Form2->Visible());
  });
  RunToExit();
}

TEST_F(KeyboardRouterTest, ALessonStartedAndLeftByTheKeys) {
  sim.SetKeysReachButtons(true);
  Then([&] {
    Tabs(10);
    ASSERT_EQ(Focused(), "SpeedButton10");
    ASSERT_TRUE(sim.PressKey(VK_RETURN));  // the exercise screen's loop runs what follows
  });
  Then([&] {
    ASSERT_EQ(Application->ActiveForm(), Form1);
    // Its five lesson buttons, then "X".
    EXPECT_EQ(Tabs(6), (Names{"SpeedButton2", "SpeedButton3", "SpeedButton4", "SpeedButton5", "SpeedButton6",
                              "SpeedButton1"}));
    EXPECT_EQ(Ringed(Form1), Names{"SpeedButton1"});
    EXPECT_EQ(Tabs(1), Names{"SpeedButton2"});
    // The warning taken by Enter, the question and the get-ready box
    // answered by their default buttons.
    sim.on_shown = [this](TForm* form) {
      if (form == FormWarning) sim.Next([this] { EXPECT_TRUE(sim.PressKey(VK_RETURN)); });
    };
    ASSERT_TRUE(sim.PressKey(VK_SPACE));
    EXPECT_TRUE(Form1->Timer1->Enabled()) << "lesson 1 did not start";
    // The lesson bar hidden: "X" is the only stop, and Space presses it.
    EXPECT_EQ(Tabs(2), (Names{"SpeedButton1", "SpeedButton1"}));
    ASSERT_TRUE(sim.PressKey(VK_SPACE));
  });
  // Again, lesson 5 left by Escape, as ever.
  Then([&] {
    EXPECT_FALSE(Form1->Visible()) << "Space on \"X\" left the screen open";
    EXPECT_FALSE(Form1->Timer1->Enabled());
    EXPECT_EQ(Focused(), "SpeedButton10");
    ASSERT_TRUE(sim.PressKey(VK_SPACE));
  });
  Then([&] {
    Tabs(5);
    ASSERT_EQ(Focused(), "SpeedButton6");
    sim.Answer(mrYes);
    sim.Answer(mrOk);
    ASSERT_TRUE(sim.PressKey(VK_RETURN));
    EXPECT_TRUE(Form1->Timer5->Enabled()) << "lesson 5 did not start";
    ASSERT_TRUE(sim.PressKey(VK_ESCAPE));
  });
  Then([&] {
    EXPECT_FALSE(Form1->Visible()) << "Escape left the screen open";
    EXPECT_FALSE(Form1->Timer5->Enabled());
  });
  RunToExit();
}

// The desktops keep the buttons to the mouse: only the text takes the focus,
// the keys draw no ring, press nothing, and a page stays open on Escape.
TEST_F(KeyboardRouterTest, WhereTheKeysDoNotReachTheButtonsNothingChanges) {
  Then([&] {
    for (TKey key : {VK_TAB, VK_TAB, VK_RETURN, VK_SPACE}) ASSERT_TRUE(sim.PressKey(key));
    EXPECT_EQ(sim.KeyboardFocus(), nullptr);
    EXPECT_EQ(Ringed(Form2), Names{});
    EXPECT_EQ(Application->ActiveForm(), Form2);
    sim.Next([&] {
      ASSERT_TRUE(sim.PressKey(VK_ESCAPE));
      EXPECT_TRUE(FormAbout->Visible()) << "Escape closed About on a desktop";
      ASSERT_TRUE(sim.CloseWindow(FormAbout));
    });
    ASSERT_TRUE(sim.Click(Form2->SpeedButton9));
  });
  RunToExit();
}
