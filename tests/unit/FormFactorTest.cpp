// The form factor the class library decides from the display, and a phone's
// window metrics: framed windows cover the screen, a title bar and close
// control made for a finger, and message boxes as a phone's alerts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Forms.h"
#include "MessageBoxLayout.h"
#include "PlainForm.h"
#include "SimBackend.h"
#include "WindowFrame.h"

using toolkit::FormFactor;

// The limit is tested from both sides: 599 is a phone and 600 is not. Orientation does not matter,
// as 390 by 844 and 844 by 390 both have a short side of 390. An empty display counts as a
// desktop, although 0 is under 600.
TEST(FormFactor, APhoneIsADisplayWhoseShortSideIsUnder600) {
  struct Case {
    TSize display;
    FormFactor expected;
  };
  for (const Case& c : {Case{{390, 844}, FormFactor::kPhone}, Case{{844, 390}, FormFactor::kPhone},
                        Case{{599, 1000}, FormFactor::kPhone}, Case{{512, 384}, FormFactor::kPhone},
                        Case{{600, 1024}, FormFactor::kDesktop}, Case{{1024, 768}, FormFactor::kDesktop},
                        Case{{800, 600}, FormFactor::kDesktop}, Case{{0, 0}, FormFactor::kDesktop}})
    EXPECT_EQ(toolkit::FormFactorOf(c.display), c.expected) << c.display.cx << "x" << c.display.cy;
  // The pointer is told, not decisive: a phone-sized display with a mouse
  // (a browser zoomed to 200 %) is a phone's.
  EXPECT_TRUE(toolkit::DecideDisplayKind({512, 384}, false).Phone());
  EXPECT_FALSE(toolkit::DecideDisplayKind({512, 384}, false).coarse_pointer);
}

// The application starts on a desktop display, so a decision made just once would leave Screen
// wrong after the change.
TEST(FormFactor, DecidedAtStartAndAgainWhenTheDisplayChanges) {
  toolkit::sim::SimBackend sim({1024, 768});
  sim.SetCoarsePointer(true);
  TApplication app(sim);
  EXPECT_FALSE(Screen->Phone());
  sim.ChangeDisplay({390, 844});
  EXPECT_TRUE(Screen->Phone());
  EXPECT_TRUE(Screen->CoarsePointer());
  // Made after the change, because the point is that a new form takes the view of the display it
  // is created on.
  auto* made_on_phone = NewForm<TPlainForm>(&app, "object Page: TPlainForm\nend");
  EXPECT_EQ(made_on_phone->View(), FormFactor::kPhone);
}

TEST(FormFactor, OnAPhoneAFramedWindowCoversTheScreenWhatEverSizeItAsks) {
  toolkit::sim::SimBackend sim({390, 844});
  sim.SetCoarsePointer(true);
  TApplication app(sim);
  auto* page = NewForm<TPlainForm>(&app, R"(
object Page: TPlainForm
  BorderStyle = bsSingle
  ClientWidth = 360
  ClientHeight = 600
  Position = poScreenCenter
end)");
  auto* screen_sized = NewForm<TPlainForm>(&app, "object Stage: TPlainForm\n  BorderStyle = bsNone\n  Width = 200\nend");
  EXPECT_EQ(page->BoundsRect(), Bounds(0, 0, 390, 844));
  // The title bar's height comes out of the client area, so the 600 the layout asked for is not
  // kept.
  EXPECT_EQ(page->ClientHeight(), 844 - toolkit::kPhoneTitleBar);
  // Sizes set from code are overridden just like those in the layout, also once the window is
  // shown.
  page->SetHeight(600);
  page->SetWidth(799);
  page->Show();
  EXPECT_EQ(page->BoundsRect(), Bounds(0, 0, 390, 844)) << "a page's own size on a phone";
  sim.ChangeDisplay({844, 390});
  EXPECT_EQ(page->BoundsRect(), Bounds(0, 0, 844, 390)) << "the phone turned";
  // Without a frame the window is not stretched, neither when it is made nor when the phone turns.
  EXPECT_EQ(screen_sized->Width(), 200) << "a borderless window places itself";
}

TEST(FormFactor, ADesktopWindowKeepsItsFrameAndSize) {
  toolkit::sim::SimBackend sim({800, 600});
  TApplication app(sim);
  auto* page = NewForm<TPlainForm>(&app, "object Page: TPlainForm\n  BorderStyle = bsSingle\n  ClientWidth = 793\nend");
  page->SetHeight(600);
  // SetHeight sets the outer height, while the layout's 793 is client width; the frame adds 6 px,
  // which gives 799.
  EXPECT_EQ(page->BoundsRect(), Bounds(0, 0, 799, 600));
  EXPECT_EQ(page->ClientWidth(), 793);
}

TEST(FormFactor, APhonesTitleBarAndCloseControlAreForAFinger) {
  const TSize screen{320, 568};
  const toolkit::TWindowFrame bar{toolkit::NominalFrame(TFormBorderStyle::bsDialog, FormFactor::kPhone), "Зорвела",
                                  true, false, FormFactor::kPhone};
  EXPECT_GE(bar.extents.top, toolkit::kFingerTarget);
  // The close control must be finger-sized and still lie inside the title bar and the screen's
  // right edge, so enlarging it may call for a taller bar.
  const TRect box = bar.CloseBox(screen);
  EXPECT_GE(box.Width(), toolkit::kFingerTarget);
  EXPECT_GE(box.Height(), toolkit::kFingerTarget);
  EXPECT_LE(box.Right, screen.cx);
  EXPECT_LE(box.Bottom, bar.extents.top);
  // Font heights are negative when they give the character height, hence the minus before
  // comparing.
  EXPECT_GE(-toolkit::TitleFont(FormFactor::kPhone).Height(), toolkit::kPhoneTextHeight);
  EXPECT_GE(-toolkit::MessageBoxFont(FormFactor::kPhone).Height(), toolkit::kPhoneTextHeight);
  EXPECT_EQ(toolkit::MessageBoxFont(FormFactor::kDesktop).Height(), toolkit::FrameFont().Height());
}

// Alerts at every width a phone may have, with up to three buttons: within
// the viewport less 16 px each side, buttons a finger's target and apart.
TEST(FormFactor, APhonesMessageBoxFitsTheViewportWithFingerSizedButtons) {
  using Metrics = toolkit::PhoneMessageBoxMetrics;
  for (const int viewport : {240, 300, 320, 360, 390, 430, 568, 932})
    for (std::size_t buttons = 1; buttons <= 3; ++buttons) {
      // The limit and the layout take the same 32 and the same viewport, so they have to be
      // changed together. The text is given the widest size allowed, up to 400, as the hardest
      // case for a narrow phone.
      const int limit = toolkit::PhoneMessageBoxTextLimit(viewport, 32);
      const auto layout = toolkit::LayOutPhoneMessageBox({std::min(limit, 400), 40}, 32, buttons, viewport);
      const std::string what = std::to_string(viewport) + " px, " + std::to_string(buttons) + " buttons";
      // At a viewport of 240 with 16 px margins the box may be at most 208 wide.
      EXPECT_LE(layout.client.cx, viewport - 2 * Metrics::kViewportMargin) << what;
      EXPECT_LE(layout.text.Right, layout.client.cx) << what;
      // Fatal, because the loop below indexes the buttons and would read past the end if there
      // were fewer.
      ASSERT_EQ(layout.buttons.size(), buttons) << what;
      // The checks leave open whether buttons stand in a row or a column: they have to lie under
      // the text, stay within the client area and not overlap the one before.
      for (std::size_t i = 0; i < buttons; ++i) {
        const TRect b = layout.buttons[i];
        EXPECT_GE(b.Width(), toolkit::kFingerTarget) << what;
        EXPECT_GE(b.Height(), toolkit::kFingerTarget) << what;
        EXPECT_GE(b.Left, 0) << what;
        EXPECT_LE(b.Right, layout.client.cx) << what;
        EXPECT_LE(b.Bottom, layout.client.cy) << what;
        EXPECT_GE(b.Top, layout.text.Bottom) << what;
        if (i > 0) {
          EXPECT_TRUE(b.Intersect(layout.buttons[i - 1]).IsEmpty()) << what;
        }
      }
    }
}
