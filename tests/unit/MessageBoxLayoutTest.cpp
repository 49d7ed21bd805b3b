// The message box's layout the backends that place a box's parts share:
// icon, text block and button row for one, two and three buttons, at the
// design's density and a doubled one; its text wrapping; its mnemonics.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "MessageBoxLayout.h"

// Table-driven checks of the shared message box functions: each test lists inputs beside results
// worked out by hand, then loops over them and compares. Layout, wrapping, mnemonic parsing and
// key handling are called directly, so no window or canvas is needed. EXPECT_EQ lets the loop go
// on after a mismatch, and the streamed case name or input tells which row failed. PrintTo makes
// googletest show a TRect as its four edges; the painted box's tests declare the same function and
// link to this definition, so its signature must stay in step with theirs.
void PrintTo(const TRect& r, std::ostream* os) { *os << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom; }

using toolkit::LayOutMessageBox;
using toolkit::MessageBoxLayout;

// The expected numbers follow from 12 px margins, 75 x 23 buttons 6 apart, 10 px between icon and
// text and 16 px above the row. Two buttons need 75 + 6 + 75 = 156, plus 24 of margins, hence a
// client width of 180. Halves round down: one button in 124 starts at (124 - 75) / 2 = 24.
TEST(MessageBoxLayout, IconTextAndButtonRow) {
  struct Case {
    const char* box;
    TSize text;
    // With 0 the gap beside the icon goes too, so the text starts at the margin, 12, rather than
    // at 12 + 32 + 10 = 54.
    int icon_side;
    std::size_t buttons;
    int scale;
    TSize client;
    TRect text_at;
    TPoint icon_at;
    std::vector<TRect> buttons_at;
  };
  const std::vector<Case> cases = {
      {"one button, no icon: the text sets the width", {100, 13}, 0, 1, 1, {124, 76}, {12, 12, 112, 25}, {12, 18},
       {{24, 41, 99, 64}}},
      {"two buttons under a short text: the row sets the width, the text centred on the icon", {60, 13}, 32, 2, 1,
       {180, 95}, {54, 21, 114, 34}, {12, 12}, {{12, 60, 87, 83}, {93, 60, 168, 83}}},
      {"three buttons under four lines: the icon centred on the text", {400, 52}, 32, 3, 1, {466, 115},
       {54, 12, 454, 64}, {12, 22}, {{114, 80, 189, 103}, {195, 80, 270, 103}, {276, 80, 351, 103}}},
      {"twice the density: every distance scaled", {200, 26}, 0, 1, 2, {248, 152}, {24, 24, 224, 50}, {24, 37},
       {{49, 82, 199, 128}}},
      {"no buttons: no row, and no width taken for one", {100, 13}, 0, 0, 1, {124, 76}, {12, 12, 112, 25}, {12, 18},
       {}},
  };
  for (const Case& c : cases) {
    // Only the design's own distances go through the scaling function. The text size is already in
    // final pixels: at scale 2 a 200 px text stays 200, and 24 + 200 + 24 gives 248.
    const MessageBoxLayout layout =
        LayOutMessageBox(c.text, c.icon_side, c.buttons, [&](int v) { return v * c.scale; });
    EXPECT_EQ(layout.client, c.client) << c.box;
    EXPECT_EQ(layout.text, c.text_at) << c.box;
    EXPECT_EQ(layout.icon, c.icon_at) << c.box;
    EXPECT_EQ(layout.buttons, c.buttons_at) << c.box;
  }
}

// Six pixels a character, wrapped at 60: lines break at spaces once wider,
// at each line break always; a word wider than the limit keeps its line.
TEST(MessageBoxLayout, TextWrapsAtSpacesOnceWiderThanTheLimit) {
  // Counts bytes, so the texts here must be ASCII. The limit of 60 holds ten characters, and
  // "three four", exactly 60 wide, still fits on one line.
  const auto width = [](const std::string& s) { return static_cast<int>(s.size()) * 6; };
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"one two three four\nfive", {"one two", "three four", "five"}},
      {"abcdefghijklmnop x", {"abcdefghijklmnop", "x"}},
      {"short", {"short"}},
      {"a\n\nb", {"a", "", "b"}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(toolkit::WrapText(c.text, 60, width), c.lines) << c.text;
}

TEST(MessageBoxLayout, MnemonicsUnderlineTheLetterAfterTheAmpersand) {
  struct Case {
    std::string caption;
    std::string shown;
    // A byte offset into the shown text, not the caption: in "A&&B&C" the pair shrinks to one
    // ampersand, so C lands at 3. Without a mnemonic it is npos and the length 0.
    std::size_t underlined;
    std::size_t length;
  };
  const std::vector<Case> cases = {
      {"&Yes", "Yes", 0, 1},
      {"&Да", "Да", 0, 2},  // a Cyrillic letter is two bytes
      {"A&&B&C", "A&BC", 3, 1},
      {"&&Save", "&Save", std::string::npos, 0},
      {"No", "No", std::string::npos, 0},
      {"Yes&", "Yes&", std::string::npos, 0},
      {"&One &Two", "One Two", 0, 1},  // the first mnemonic only
  };
  for (const Case& c : cases) {
    const toolkit::Mnemonic m = toolkit::ParseMnemonic(c.caption);
    EXPECT_EQ(m.text, c.shown) << c.caption;
    EXPECT_EQ(m.underlined, c.underlined) << c.caption;
    EXPECT_EQ(m.length, c.length) << c.caption;
  }
}

TEST(MessageBoxLayout, KeysAnswerOrMoveTheFocus) {
  toolkit::MessageBoxRequest question;
  // Order matters: the focus values below are indexes into this list, so Enter at focus 1 gives
  // mrNo.
  question.buttons = {{"&Yes", mrYes}, {"&No", mrNo}, {"Cancel", mrCancel}};
  question.escape_result = mrCancel;
  toolkit::MessageBoxRequest notice;
  notice.buttons = {{"OK", mrOk}, {"&Дальше", mrYes}};
  notice.escape_result = mrCancel;  // no button gives it: Escape leaves the box open
  struct Case {
    const char* key;
    // A reference, so it must name a box that outlives the table; a temporary written in a row
    // would dangle.
    const toolkit::MessageBoxRequest& box;
    int focused;
    TKey code;
    TShiftState shift;
    std::optional<TModalResult> answer;
    // The button the focus moves to, set only by Tab here; it wraps at both ends, 2 to 0 and, with
    // Shift, 0 to 2. When answer is empty as well, the key does nothing.
    std::optional<int> focus;
  };
  const std::vector<Case> cases = {
      {"Enter", question, 1, VK_RETURN, 0, mrNo, std::nullopt},
      {"Space", question, 0, VK_SPACE, 0, mrYes, std::nullopt},
      {"Escape", question, 0, VK_ESCAPE, 0, mrCancel, std::nullopt},
      {"Escape, no button closes", notice, 0, VK_ESCAPE, 0, std::nullopt, std::nullopt},
      {"Tab", question, 1, VK_TAB, 0, std::nullopt, 2},
      {"Tab from the last", question, 2, VK_TAB, 0, std::nullopt, 0},
      {"Shift+Tab from the first", question, 0, VK_TAB, ssShift, std::nullopt, 2},
      {"a mnemonic", question, 0, 'N', 0, mrNo, std::nullopt},
      {"a letter no button has", question, 0, 'Q', 0, std::nullopt, std::nullopt},
      {"a letter with no mnemonic", notice, 0, 'O', 0, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const toolkit::MessageBoxKeyOutcome outcome = toolkit::MessageBoxKey(c.box, c.focused, c.code, c.shift);
    EXPECT_EQ(outcome.answer, c.answer) << c.key;
    EXPECT_EQ(outcome.focus, c.focus) << c.key;
  }
}
