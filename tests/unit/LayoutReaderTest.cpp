// The layout reader: every built-in layout loads, and a faulty layout is
// reported with its line.
#include <gtest/gtest.h>

#include "ExtCtrls.h"
#include "Forms.h"
#include "LayoutReader.h"
#include "StdCtrls.h"
#include "PlainForm.h"
#include "Resources.h"
#include "SimBackend.h"

// Each case loads a broken layout into a TPlainForm and expects EReadError. The expected text
// names the file passed to NewForm and the line of the fault, counted from 1.
TEST(LayoutReader, ReportsFaultsWithTheirLine) {
  struct Case {
    const char* name;
    const char* layout;
    const char* message;
  };
  const Case cases[] = {
      {"unknown property", "object F: TPlainForm\n  Colour = clRed\nend", "faulty.dfm line 2: unknown property Colour of F"},
      {"unknown class", "object F: TPlainForm\n\n  object B: TButton\n  end\nend", "faulty.dfm line 3: unknown class TButton"},
      {"unknown handler", "object F: TPlainForm\n  OnActivate = Missing\nend",
       "faulty.dfm line 2: OnActivate: unknown handler Missing"},
      {"wrong value", "object F: TPlainForm\n  object P: TPanel\n    Left = 'x'\n  end\nend",
       "faulty.dfm line 3: Left: a number is expected"},
      {"unknown colour", "object F: TPlainForm\n  Color = clPink\nend", "faulty.dfm line 2: Color: unknown value clPink"},
      {"missing end", "object F: TPlainForm\n  Left = 1\n", "faulty.dfm line 3: 'end' expected"},
      {"unterminated string", "object F: TPlainForm\n  Caption = 'abc\nend", "faulty.dfm line 2: unterminated string"},
      {"other form's layout", "object F: TForm9\nend", "faulty.dfm line 1: the layout is of class TForm9"},
      {"inherited control that does not exist", "inherited F: TPlainForm\n  inherited Q: TLabel\n  end\nend",
       "faulty.dfm line 2: inherited component Q does not exist"},
      {"duplicate name", "object F: TPlainForm\n  object A: TLabel\n  end\n  object A: TLabel\n  end\nend",
       "faulty.dfm line 4: a component named A already exists"},
      {"missing picture", "object F: TPlainForm\n  object I: TImage\n    Picture.Resource = 'pictures/none.jpg'\n  end\nend",
       "faulty.dfm line 3: Resource pictures/none.jpg not found"},
  };
  for (const Case& c : cases) {
    // A fresh desktop and application for each case, so nothing left by a failed load reaches the
    // next one. The application holds on to the backend, so it is declared second and destroyed
    // first.
    toolkit::sim::SimBackend sim;
    TApplication app(sim);
    try {
      NewForm<TPlainForm>(&app, c.layout, "faulty.dfm");
      ADD_FAILURE() << c.name << ": no error";
    } catch (const EReadError& e) {
      // With position 0, rfind can match only at the very start, so this is a prefix test: the
      // message may go on after the expected text, but its file, line and wording must come first.
      EXPECT_EQ(e.Message().rfind(c.message, 0), 0u) << c.name << ": " << e.Message();
    }
  }
}

TEST(LayoutReader, ReadsStringsSetsListsAndHandlers) {
  toolkit::sim::SimBackend sim;
  TApplication app(sim);
  // Covers the notation in one form: a doubled quote inside a string, a character given by its
  // code, pieces joined with +, a trailing comment, a string list closed on its last item's line,
  // and sets in brackets.
  auto* form = NewForm<TPlainForm>(&app, R"(
object F: TPlainForm
  Caption = 'It''s ' + #1047 + 'орвела'   // a comment
  OnActivate = Known
  object M: TMemo
    Lines.Strings = (
      'one'
      ''
      'three')
  end
  object L: TLabel
    Anchors = [akRight, akBottom]
    Font.Style = [fsBold, fsItalic]
  end
end)");
  // 'It''s ' gives one apostrophe, and #1047 is code point U+0417, the letter З, which the next
  // piece completes.
  EXPECT_EQ(form->Caption(), "It's Зорвела");
  EXPECT_TRUE(form->OnActivate);
  auto* memo = dynamic_cast<TMemo*>(form->FindComponent("M"));
  ASSERT_NE(memo, nullptr);
  // The middle entry has to stay as a line of its own, so the memo has three lines, not two.
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"one", "", "three"}));
  auto* label = dynamic_cast<TLabel*>(form->FindComponent("L"));
  ASSERT_NE(label, nullptr);
  // Sets are bit masks compared whole: the two anchors listed must be the only ones, so any others
  // the label had must be gone.
  EXPECT_EQ(label->Anchors(), TAnchors{akRight | akBottom});
  EXPECT_EQ(label->Font().Style(), TFontStyles{fsBold | fsItalic});
}

TEST(LayoutReader, EveryBuiltInLayoutParses) {
  // Compared as a whole vector, so both the names and their order count. They stand in byte order:
  // "Unit1.dfm" before "Unit1.phone.dfm", and digits before the underscore. A new layout needs its
  // entry at the right place.
  const std::vector<std::string> expected = {
      "layouts/Unit1.dfm",          "layouts/Unit1.phone.dfm",     "layouts/Unit2.dfm",
      "layouts/Unit2.phone.dfm",    "layouts/Unit_about.dfm",      "layouts/Unit_about.phone.dfm",
      "layouts/Unit_instrukcia.dfm", "layouts/Unit_kurs1.dfm",     "layouts/Unit_kurs1.phone.dfm",
      "layouts/Unit_kurs2.dfm",     "layouts/Unit_kurs3.dfm",      "layouts/Unit_kurs4.dfm",
      "layouts/Unit_kurs5.dfm",     "layouts/Unit_opisanie.dfm",   "layouts/Unit_warning.dfm",
      "layouts/Unit_warning.phone.dfm"};
  std::vector<std::string> built_in;
  for (const std::string& name : toolkit::ResourceNames())
    if (name.rfind("layouts/", 0) == 0) built_in.push_back(name);
  EXPECT_EQ(built_in, expected);
  // No application or form exists here, so this covers parsing alone, not whether a layout fits
  // its window's class.
  for (const std::string& name : expected)
    EXPECT_NO_THROW(toolkit::ParseLayout(toolkit::ResourceData(name), name)) << name;
}

namespace {

// A window that declares its one component and reads a layout text.
class TDeclaringForm : public TForm {
 public:
  // layout_ is set only after TForm's constructor has returned, and a virtual call from that
  // constructor would not reach the override below, so the layout must be read after construction.
  TDeclaringForm(TComponent* owner, std::string layout) : TForm(owner), layout_(std::move(layout)) {}
  PUBLISHED_COMPONENT(TPanel, Stage);
  // The same name has to stand in the "object F:" line of the layouts below, and it appears in the
  // message about an undeclared component.
  std::vector<std::string> ClassChain() const override { return {"TDeclaringForm"}; }

 protected:
  void ReadLayouts() override { ReadLayoutText("declaring.dfm", layout_); }

 private:
  std::string layout_;
};

}  // namespace

TEST(LayoutReader, LayoutAndClassMustAgreeOnTheComponents) {
  struct Case {
    const char* name;
    const char* layout;
    const char* message;  // nullptr: the form is built
  };
  // An absent Stage and a Stage of another class give the same message. Extra sits inside Stage,
  // so the check has to reach nested components, not just the window's direct children.
  const Case cases[] = {
      {"agree", "object F: TDeclaringForm\n  object Stage: TPanel\n  end\nend", nullptr},
      {"declared, not in the layout", "object F: TDeclaringForm\nend",
       "Component Stage of the layout is missing or of another class"},
      {"of another class", "object F: TDeclaringForm\n  object Stage: TLabel\n  end\nend",
       "Component Stage of the layout is missing or of another class"},
      {"in the layout, not declared",
       "object F: TDeclaringForm\n  object Stage: TPanel\n    object Extra: TLabel\n    end\n  end\nend",
       "Component Extra of the layout is not declared in TDeclaringForm"},
  };
  for (const Case& c : cases) {
    toolkit::sim::SimBackend sim;
    TApplication app(sim);
    try {
      auto* form = NewForm<TDeclaringForm>(&app, c.layout);
      EXPECT_EQ(c.message, nullptr) << c.name << ": no error";
      if (!c.message) {
        EXPECT_EQ(form->Stage, form->FindComponent("Stage")) << c.name;
      }
    } catch (const EReadError& e) {
      // The whole message must match here, with no file or line before it, unlike the prefix test
      // for faults in the text.
      EXPECT_EQ(e.Message(), c.message ? c.message : "") << c.name;
    }
  }
}

TEST(LayoutReader, EveryClassALayoutNamesIsRegisteredWithItsProperties) {
  // The factory makes the class named, and the record finds inherited
  // properties as well as the class's own.
  for (const char* name : {"TPanel", "TLabel", "TSpeedButton", "TImage", "TMemo", "TTimer"}) {
    const toolkit::ClassRecord* record = toolkit::ClassRecord::Find(name);
    ASSERT_NE(record, nullptr) << name;
    toolkit::sim::SimBackend sim;
    TApplication app(sim);
    TComponent* made = record->Create(&app);
    // Compares addresses: the object must report the very record that made it, which also shows
    // that Create made the class asked for.
    EXPECT_EQ(&made->Record(), record) << name;
  }
  EXPECT_EQ(toolkit::ClassRecord::Find("TForm"), nullptr) << "a window is never made by a layout";
  // The results of Find are used unchecked from here on; the loop above has already ended the test
  // if TLabel or TTimer is not registered.
  EXPECT_NE(toolkit::ClassRecord::Find("TLabel")->FindProperty("Caption"), nullptr);
  EXPECT_NE(toolkit::ClassRecord::Find("TLabel")->FindProperty("Alignment"), nullptr);
  // The counter-example: a property the class lacks gives nullptr, so the lookups above do not
  // succeed for just any name.
  EXPECT_EQ(toolkit::ClassRecord::Find("TTimer")->FindProperty("Caption"), nullptr);
}
