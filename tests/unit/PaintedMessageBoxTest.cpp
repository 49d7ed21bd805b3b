// The message box the class library draws and runs where no window system
// shows one (the page, the simulated desktop), held on the recording canvas:
// each layout's drawing, the pointer's and the keys' rules, and bad input.
// On the recording canvas a desktop box's 12 px characters are 6.6 px wide
// and their cell 14 tall, the baseline 12 down.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Dialogs.h"
#include "Forms.h"
#include "PaintedMessageBox.h"
#include "RecordingCanvas.h"
#include "SimBackend.h"

using toolkit::FormFactor;
using toolkit::MessageBoxRequest;
using toolkit::PaintedMessageBox;
using toolkit::sim::CanvasCall;
using toolkit::sim::RecordingCanvas;

void PrintTo(const TRect& r, std::ostream* os);  // MessageBoxLayoutTest.cpp

namespace {

const TRect kScreen{0, 0, 1024, 768};

MessageBoxRequest Request(TMsgDlgType type, std::string text, std::vector<toolkit::MessageBoxButton> buttons,
                          int default_button = 0, TModalResult escape = mrNo) {
  MessageBoxRequest request;
  request.type = type;
  request.caption = "Confirm";
  request.text = std::move(text);
  request.buttons = std::move(buttons);
  request.default_button = default_button;
  request.escape_result = escape;
  return request;
}

PaintedMessageBox LaidOut(const MessageBoxRequest& request, FormFactor look = FormFactor::kDesktop,
                          int viewport = 1024, TRect around = kScreen) {
  PaintedMessageBox box(request, look);
  RecordingCanvas measure;
  box.LayOut(measure, viewport, around);
  return box;
}

std::vector<CanvasCall> Painted(const PaintedMessageBox& box, bool active = true) {
  RecordingCanvas canvas;
  box.Paint(canvas, active);
  return canvas.Calls();
}

std::vector<const CanvasCall*> TextsOf(const std::vector<CanvasCall>& calls, const std::string& text) {
  std::vector<const CanvasCall*> found;
  for (const CanvasCall& call : calls)
    if (call.kind == CanvasCall::kText && call.text == text) found.push_back(&call);
  return found;
}

bool Filled(const std::vector<CanvasCall>& calls, const TRect& r, TColor color) {
  for (const CanvasCall& call : calls)
    if (call.kind == CanvasCall::kFill && call.rect == r && call.color == color) return true;
  return false;
}

// The one-pixel fills in black that lie under a caption's letters: its
// underline.
std::vector<TRect> Underlines(const std::vector<CanvasCall>& calls) {
  std::vector<TRect> found;
  for (const CanvasCall& call : calls)
    if (call.kind == CanvasCall::kFill && call.color == clBlack && call.rect.Height() == 1 && call.rect.Width() < 20)
      found.push_back(call.rect);
  return found;
}

bool SameDrawing(const std::vector<CanvasCall>& a, const std::vector<CanvasCall>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || a[i].rect != b[i].rect || a[i].color != b[i].color || a[i].text != b[i].text ||
        a[i].text_at != b[i].text_at || a[i].x0 != b[i].x0 || a[i].y0 != b[i].y0)
      return false;
  return true;
}

TPoint Middle(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

const std::vector<toolkit::MessageBoxButton> kYesNo = {{"&Yes", mrYes}, {"&No", mrNo}};
const std::vector<toolkit::MessageBoxButton> kYesNoCancel = {{"&Yes", mrYes}, {"&No", mrNo}, {"Ca&ncel", mrCancel}};

}  // namespace

// Each layout: where the window lies, its lines one under another, the
// buttons in a row (or stacked on a narrow phone), the default one outlined
// in black, and each mnemonic underlined under its own letter, two pixels
// under the baseline.
TEST(PaintedMessageBox, EachLayoutDrawsItsTextButtonsAndMnemonics) {
  const std::string long_text =
      "Занятие идёт три с половиной минуты; смотрите на экран не отрываясь, а при первом головокружении закройте "
      "его крестиком или клавишей Escape.";
  struct Case {
    const char* box;
    MessageBoxRequest request;
    FormFactor look;
    int viewport;
    TRect bounds;
    std::vector<std::string> lines;
    std::vector<TRect> buttons;
    int outlined;
    std::vector<TRect> underlines;
  };
  // A desktop box's frame is 3 px at the sides and bottom and 25 px on top, a
  // phone's a 56 px bar; the boxes are centred on a 1024 x 768 screen.
  const std::vector<Case> cases = {
      {"one button, no icon: the row sets the width",
       Request(TMsgDlgType::mtCustom, "Готово.", {{"OK", mrOk}}), FormFactor::kDesktop, 1024,
       Bounds(459, 331, 105, 105), {"Готово."}, {Bounds(15, 67, 75, 23)}, 0, {}},
      {"two buttons under an icon, mnemonics at the first letter",
       Request(TMsgDlgType::mtConfirmation, "Начать занятие?", kYesNo), FormFactor::kDesktop, 1024,
       Bounds(419, 322, 186, 123), {"Начать занятие?"}, {Bounds(15, 85, 75, 23), Bounds(96, 85, 75, 23)}, 0,
       {Bounds(42, 103, 7, 1), Bounds(127, 103, 7, 1)}},
      {"three buttons, the third the default, its mnemonic the third letter",
       Request(TMsgDlgType::mtWarning, "Выйти?", kYesNoCancel, 2, mrCancel), FormFactor::kDesktop, 1024,
       Bounds(378, 322, 267, 123), {"Выйти?"},
       {Bounds(15, 85, 75, 23), Bounds(96, 85, 75, 23), Bounds(177, 85, 75, 23)}, 2,
       // "Ca" is 13 px of the 40 of "Cancel", centred from 194.
       {Bounds(42, 103, 7, 1), Bounds(127, 103, 7, 1), Bounds(207, 103, 7, 1)}},
      {"a long text wraps at 480 px, at a space",
       Request(TMsgDlgType::mtError, long_text, {{"OK", mrOk}}), FormFactor::kDesktop, 1024,
       Bounds(245, 322, 534, 123),
       {"Занятие идёт три с половиной минуты; смотрите на экран не отрываясь, а",
        "при первом головокружении закройте его крестиком или клавишей Escape."},
       {Bounds(229, 85, 75, 23)}, 0, {}},
      {"a phone: 16 px text, two finger-sized buttons in a row",
       Request(TMsgDlgType::mtConfirmation, "Начать занятие?", kYesNo), FormFactor::kPhone, 390,
       Bounds(372, 292, 280, 184), {"Начать занятие?"}, {Bounds(40, 120, 96, 48), Bounds(144, 120, 96, 48)}, 0,
       {Bounds(75, 152, 9, 1), Bounds(183, 152, 9, 1)}},
      {"the narrowest phone: three buttons share the row",
       Request(TMsgDlgType::mtConfirmation, "Начать?", kYesNoCancel), FormFactor::kPhone, 320,
       Bounds(368, 292, 288, 184), {"Начать?"},
       {Bounds(16, 120, 80, 48), Bounds(104, 120, 80, 48), Bounds(192, 120, 80, 48)}, 0,
       {Bounds(43, 152, 9, 1), Bounds(135, 152, 9, 1), Bounds(223, 152, 9, 1)}},
      {"narrower still: three buttons stacked, the first on top",
       Request(TMsgDlgType::mtConfirmation, "Начать?", kYesNoCancel), FormFactor::kPhone, 200,
       Bounds(428, 236, 168, 296), {"Начать?"},
       {Bounds(16, 120, 136, 48), Bounds(16, 176, 136, 48), Bounds(16, 232, 136, 48)}, 0,
       {Bounds(71, 152, 9, 1), Bounds(75, 208, 9, 1), Bounds(75, 264, 9, 1)}},
  };
  for (const Case& c : cases) {
    const PaintedMessageBox box = LaidOut(c.request, c.look, c.viewport);
    const std::vector<CanvasCall> calls = Painted(box);
    EXPECT_EQ(box.WindowBounds(), c.bounds) << c.box;
    EXPECT_EQ(box.ButtonRects(), c.buttons) << c.box;
    EXPECT_EQ(box.Focused(), c.outlined) << c.box;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      const auto drawn = TextsOf(calls, c.lines[i]);
      ASSERT_EQ(drawn.size(), 1u) << c.box << ": line " << i << " '" << c.lines[i] << "'";
      EXPECT_EQ(drawn[0]->text_at, (TPoint{box.TextRect().Left, box.TextRect().Top + static_cast<int>(i) * 14}))
          << c.box << ": line " << i;
    }
    for (std::size_t i = 0; i < c.buttons.size(); ++i) {
      const TRect& r = c.buttons[i];
      const bool outline = Filled(calls, {r.Left, r.Top, r.Right, r.Top + 1}, clBlack);
      EXPECT_EQ(outline, static_cast<int>(i) == c.outlined) << c.box << ": button " << i;
      // Raised: light above, inside the outline where there is one.
      const int in = outline ? 1 : 0;
      EXPECT_TRUE(Filled(calls, {r.Left + in, r.Top + in, r.Right - in, r.Top + in + 1}, toolkit::kEdgeLight))
          << c.box << ": button " << i;
      ASSERT_EQ(TextsOf(calls, box.Captions()[i].text).size(), 1u) << c.box << ": button " << i;
    }
    EXPECT_EQ(Underlines(calls), c.underlines) << c.box;
  }
}

// The frame is the class library's: its title bar in the active or the
// inactive colour, the caption on it, and the close box at its right.
TEST(PaintedMessageBox, FrameActiveAndInactive) {
  const PaintedMessageBox box = LaidOut(Request(TMsgDlgType::mtConfirmation, "Начать занятие?", kYesNo));
  const TSize size = box.WindowSize();
  const TRect bar{2, 2, size.cx - 2, 23};
  struct Case {
    bool active;
    TColor bar;
  };
  for (const Case c : {Case{true, toolkit::kActiveTitle}, Case{false, toolkit::kInactiveTitle}}) {
    const std::vector<CanvasCall> calls = Painted(box, c.active);
    EXPECT_TRUE(Filled(calls, bar, c.bar)) << (c.active ? "active" : "inactive");
    EXPECT_EQ(TextsOf(calls, "Confirm").size(), 1u);
  }
  EXPECT_EQ(box.CloseBox(), (TRect{size.cx - 21, 4, size.cx - 5, 18}));
}

// A press holds a button (or the close box) down; only a release over the
// same one answers: a button with its own result, the close box with what
// closing gives. Anywhere else the press is let go and nothing is answered.
TEST(PaintedMessageBox, OnlyAReleaseOverWhatWasPressedAnswers) {
  PaintedMessageBox box = LaidOut(Request(TMsgDlgType::mtConfirmation, "Начать занятие?", kYesNoCancel, 0, mrCancel));
  const TRect yes = box.ButtonRects()[0];
  const TRect no = box.ButtonRects()[1];
  const TRect close = box.CloseBox();
  const TPoint gap{yes.Right + 2, Middle(yes).Y};
  const TPoint title_bar{close.Left - 20, Middle(close).Y};
  const TPoint text = Middle(box.TextRect());
  struct Case {
    const char* gesture;
    TPoint press;
    TPoint release;
    std::optional<TModalResult> answer;
  };
  const std::vector<Case> cases = {
      {"press and release on Yes", Middle(yes), Middle(yes), mrYes},
      {"press and release on No's last pixel", {no.Right - 1, no.Bottom - 1}, {no.Left, no.Top}, mrNo},
      {"press on Yes, release in the gap beside it", Middle(yes), gap, std::nullopt},
      {"press on Yes, release just past its right edge", Middle(yes), {yes.Right, Middle(yes).Y}, std::nullopt},
      {"press on Yes, release on No", Middle(yes), Middle(no), std::nullopt},
      {"press on the text, release on Yes", text, Middle(yes), std::nullopt},
      {"press and release on the close box", Middle(close), Middle(close), mrCancel},
      {"press on the close box, release on the title bar", Middle(close), title_bar, std::nullopt},
      {"press on the close box, release on Yes", Middle(close), Middle(yes), std::nullopt},
      {"press on Yes, release on the close box", Middle(yes), Middle(close), std::nullopt},
  };
  for (const Case& c : cases) {
    box.PointerDown(c.press);
    EXPECT_EQ(box.PointerUp(c.release), c.answer) << c.gesture;
    EXPECT_EQ(box.Pressed(), -1) << c.gesture << ": let go";
    EXPECT_FALSE(box.ClosePressed()) << c.gesture << ": let go";
  }
}

// Held down, a button is sunken (dark above, light below) and its caption
// and underline move a pixel down and right; the close box sinks likewise.
TEST(PaintedMessageBox, APressedButtonIsSunkenWithItsCaptionMoved) {
  PaintedMessageBox box = LaidOut(Request(TMsgDlgType::mtConfirmation, "Начать занятие?", kYesNo));
  const TRect no = box.ButtonRects()[1];
  const std::vector<CanvasCall> up = Painted(box);
  box.PointerDown(Middle(no));
  EXPECT_EQ(box.Pressed(), 1);
  const std::vector<CanvasCall> down = Painted(box);
  EXPECT_TRUE(Filled(up, {no.Left, no.Top, no.Right, no.Top + 1}, toolkit::kEdgeLight)) << "raised";
  EXPECT_TRUE(Filled(down, {no.Left, no.Top, no.Right, no.Top + 1}, toolkit::kEdgeDark)) << "sunken";
  EXPECT_TRUE(Filled(down, {no.Left, no.Bottom - 1, no.Right, no.Bottom}, toolkit::kEdgeLight)) << "sunken";
  const TPoint caption_up = TextsOf(up, "No")[0]->text_at;
  const TPoint caption_down = TextsOf(down, "No")[0]->text_at;
  EXPECT_EQ(caption_down, (TPoint{caption_up.X + 1, caption_up.Y + 1}));
  const std::vector<TRect> underlines_up = Underlines(up), underlines_down = Underlines(down);
  ASSERT_EQ(underlines_down.size(), 2u);
  EXPECT_EQ(underlines_down[1], (TRect{underlines_up[1].Left + 1, underlines_up[1].Top + 1,
                                       underlines_up[1].Right + 1, underlines_up[1].Bottom + 1}));
  // Released off it: raised again, and the close box now pressed.
  EXPECT_EQ(box.PointerUp({0, 0}), std::nullopt);
  EXPECT_TRUE(SameDrawing(Painted(box), up)) << "raised again";
  const TRect close = box.CloseBox();
  box.PointerDown(Middle(close));
  EXPECT_TRUE(Filled(Painted(box), {close.Left, close.Top, close.Right, close.Top + 1}, toolkit::kEdgeDark));
}

// The keys by the rules of every box; Tab moves the outline with the focus,
// and Enter answers the button it reached.
TEST(PaintedMessageBox, TabMovesTheOutlineAndEnterAnswersWhereItIs) {
  PaintedMessageBox box = LaidOut(Request(TMsgDlgType::mtConfirmation, "Выйти?", kYesNoCancel, 0, mrCancel));
  const auto outlined = [&] {
    std::vector<int> found;
    const std::vector<CanvasCall> calls = Painted(box);
    for (std::size_t i = 0; i < box.ButtonRects().size(); ++i) {
      const TRect& r = box.ButtonRects()[i];
      if (Filled(calls, {r.Left, r.Top, r.Right, r.Top + 1}, clBlack)) found.push_back(static_cast<int>(i));
    }
    return found;
  };
  EXPECT_EQ(outlined(), std::vector<int>{0});
  EXPECT_EQ(box.Key(VK_TAB, 0).focus, 1);
  EXPECT_EQ(outlined(), std::vector<int>{1});
  EXPECT_EQ(box.Key(VK_TAB, ssShift).focus, 0);
  EXPECT_EQ(box.Key(VK_TAB, ssShift).focus, 2);
  EXPECT_EQ(outlined(), std::vector<int>{2});
  EXPECT_EQ(box.Key(VK_RETURN, 0).answer, mrCancel);
  EXPECT_TRUE(box.FocusButton(1));
  EXPECT_FALSE(box.FocusButton(1)) << "already there";
  EXPECT_FALSE(box.FocusButton(3)) << "no such button";
  EXPECT_EQ(box.Key('Y', 0).answer, mrYes);
}

// What a backend may be handed, or meet, that no box should: drawn as
// nothing or a fallback, never a crash.
TEST(PaintedMessageBox, BadInputIsDrawnAsNothingOrAFallback) {
  // A face that is missing: the canvas measures every text as nothing.
  class FacelessCanvas : public RecordingCanvas {
   public:
    toolkit::TTextExtent TextExtent(const std::string&, const TFont&) override { return {}; }
  };
  struct Case {
    const char* input;
    MessageBoxRequest request;
    FormFactor look;
    int viewport;
    bool faceless;
    int focused;
    std::size_t buttons;
  };
  const std::vector<Case> cases = {
      {"no buttons", Request(TMsgDlgType::mtInformation, "Текст", {}), FormFactor::kDesktop, 1024, false, -1, 0},
      {"a default button past the last", Request(TMsgDlgType::mtInformation, "Текст", kYesNo, 7), FormFactor::kDesktop,
       1024, false, 0, 2},
      {"a negative default button", Request(TMsgDlgType::mtInformation, "Текст", kYesNo, -3), FormFactor::kDesktop,
       1024, false, 0, 2},
      {"empty text", Request(TMsgDlgType::mtCustom, "", kYesNo), FormFactor::kDesktop, 1024, false, 0, 2},
      {"a missing face", Request(TMsgDlgType::mtWarning, "Текст", kYesNo), FormFactor::kDesktop, 1024, true, 0, 2},
      {"a phone's viewport of no width", Request(TMsgDlgType::mtWarning, "Текст", kYesNo), FormFactor::kPhone, 0, false,
       0, 2},
      {"no buttons on a phone of no width", Request(TMsgDlgType::mtWarning, "", {}), FormFactor::kPhone, 0, true, -1,
       0},
  };
  for (const Case& c : cases) {
    PaintedMessageBox box(c.request, c.look);
    FacelessCanvas faceless;
    RecordingCanvas measure;
    box.LayOut(c.faceless ? static_cast<toolkit::TCanvas&>(faceless) : measure, c.viewport, kScreen);
    EXPECT_EQ(box.Focused(), c.focused) << c.input;
    EXPECT_EQ(box.ButtonRects().size(), c.buttons) << c.input;
    const TSize size = box.WindowSize();
    EXPECT_GE(size.cx, 0) << c.input;
    EXPECT_GE(size.cy, 0) << c.input;
    // Everything drawn lies inside the window, and nothing empty is drawn.
    for (const CanvasCall& call : Painted(box)) {
      if (call.kind != CanvasCall::kFill) continue;
      EXPECT_FALSE(call.rect.IsEmpty()) << c.input;
      EXPECT_EQ(call.rect.Intersect({0, 0, size.cx, size.cy}), call.rect) << c.input;
    }
    // Keys and the pointer on it answer nothing they should not.
    const std::optional<TModalResult> enter = box.Key(VK_RETURN, 0).answer;
    EXPECT_EQ(enter.has_value(), c.buttons > 0) << c.input;
    box.Key(VK_TAB, 0);
    box.PointerDown({-5, -5});
    EXPECT_EQ(box.PointerUp({-5, -5}), std::nullopt) << c.input;
    EXPECT_EQ(box.ResultOf(c.request.default_button).has_value(),
              c.request.default_button >= 0 && c.request.default_button < static_cast<int>(c.buttons))
        << c.input;
  }
  // A box never laid out has no window, and paints nothing.
  EXPECT_TRUE(Painted(PaintedMessageBox(Request(TMsgDlgType::mtError, "Текст", kYesNo), FormFactor::kDesktop)).empty());
}

// The simulated desktop draws the class library's box, as the page does, and
// keeps what a user saw as it opened. A script may answer it by the box's own
// keys and pointer, through the same rules; where those answer nothing, the
// script's own answer stands.
TEST(PaintedMessageBox, TheSimulatedDesktopDrawsItAndTakesTheUsersHand) {
  toolkit::sim::SimBackend sim;
  TApplication app{sim};
  using Hand = std::function<void(toolkit::sim::SimBackend&)>;
  const auto button = [](int i) {
    return [i](toolkit::sim::SimBackend& s) { return Middle(s.OpenBox()->ButtonRects()[static_cast<std::size_t>(i)]); };
  };
  const auto click = [](std::function<TPoint(toolkit::sim::SimBackend&)> press,
                        std::function<TPoint(toolkit::sim::SimBackend&)> release) -> Hand {
    return [press, release](toolkit::sim::SimBackend& s) {
      EXPECT_TRUE(s.BoxPointerDown(press(s)));
      EXPECT_TRUE(s.BoxPointerUp(release(s)));
    };
  };
  const auto close_box = [](toolkit::sim::SimBackend& s) { return Middle(s.OpenBox()->CloseBox()); };
  const auto title_bar = [](toolkit::sim::SimBackend& s) { return TPoint{s.OpenBox()->CloseBox().Left - 20, 10}; };
  struct Case {
    const char* hand;
    Hand input;
    TModalResult scripted;
    TModalResult result;
    bool by_input;
  };
  const std::vector<Case> cases = {
      {"none: the script's answer", [](toolkit::sim::SimBackend&) {}, mrYes, mrYes, false},
      {"a click on No", click(button(1), button(1)), mrYes, mrNo, true},
      {"a press on Yes let go on No", click(button(0), button(1)), mrNo, mrNo, false},
      {"a press on the close box let go on the title bar", click(close_box, title_bar), mrYes, mrYes, false},
      {"a press on the close box let go on it", click(close_box, close_box), mrYes, mrNo, true},
      {"Tab, then Enter",
       [](toolkit::sim::SimBackend& s) {
         EXPECT_TRUE(s.BoxKey(VK_TAB));
         EXPECT_TRUE(s.BoxKey(VK_RETURN));
         EXPECT_FALSE(s.BoxKey(VK_RETURN)) << "answered already";
       },
       mrYes, mrNo, true},
  };
  for (const Case& c : cases) {
    sim.responder = [&](const MessageBoxRequest&) {
      c.input(sim);
      return toolkit::sim::BoxAnswer{c.scripted, 0};
    };
    EXPECT_EQ(MessageDlg("Начать занятие?", TMsgDlgType::mtConfirmation, mbYes | mbNo, 0), c.result) << c.hand;
    EXPECT_EQ(sim.Boxes().back().answered_by_input, c.by_input) << c.hand;
    EXPECT_EQ(sim.Boxes().back().result, c.result) << c.hand;
  }
  sim.responder = nullptr;
  EXPECT_EQ(sim.OpenBox(), nullptr);
  EXPECT_FALSE(sim.BoxKey(VK_RETURN)) << "no box up";

  // What it showed: the frame active, its caption, text and buttons, the
  // default one outlined, centred on the screen.
  const toolkit::sim::BoxRecord& shown = sim.Boxes().back();
  const TRect& at = shown.bounds;
  EXPECT_EQ(at.Left, (1024 - at.Width()) / 2);
  EXPECT_EQ(at.Top, (768 - at.Height()) / 2);
  EXPECT_TRUE(Filled(shown.drawing, {2, 2, at.Width() - 2, 23}, toolkit::kActiveTitle));
  for (const char* text : {"Confirm", "?", "Начать занятие?", "Yes", "No"})
    EXPECT_EQ(TextsOf(shown.drawing, text).size(), 1u) << text;
  EXPECT_EQ(Underlines(shown.drawing).size(), 2u);

  // Unscripted, with a default button past the last: the first is pressed.
  MessageBoxRequest odd = Request(TMsgDlgType::mtWarning, "Текст", kYesNo, 9);
  EXPECT_EQ(sim.MessageBox(odd), mrYes);
  EXPECT_FALSE(sim.Boxes().back().scripted);
  odd.buttons.clear();
  EXPECT_EQ(sim.MessageBox(odd), mrNo) << "no button: closed";
}
