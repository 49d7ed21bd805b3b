// The layout reader: every built-in layout loads, and a faulty layout is
// reported with its line.
#include <gtest/gtest.h>

#include "Forms.h"
#include "StdCtrls.h"
#include "LayoutReader.h"
#include "Resources.h"
#include "SimBackend.h"

namespace {

class TPlainForm : public TForm {
 public:
  TPlainForm(TComponent* owner, std::string layout) : TForm(owner), layout_(std::move(layout)) {}
  void Known(TObject*) {}
  std::optional<TMethod> FindMethod(const std::string& name) override {
    static const MethodTable<TPlainForm> methods = {{"Known", &TPlainForm::Known}};
    return methods.Find(this, name);
  }
  std::vector<std::string> ClassChain() const override { return {"TPlainForm"}; }

 protected:
  void ReadLayouts() override { toolkit::ReadLayoutInto(*this, "faulty.dfm", layout_); }

 private:
  std::string layout_;
};

}  // namespace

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
    toolkit::sim::SimBackend sim;
    TApplication app(sim);
    try {
      NewForm<TPlainForm>(&app, c.layout);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message().rfind(c.message, 0), 0u) << c.name << ": " << e.Message();
    }
  }
}

TEST(LayoutReader, ReadsStringsSetsListsAndHandlers) {
  toolkit::sim::SimBackend sim;
  TApplication app(sim);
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
  EXPECT_EQ(form->Caption(), "It's Зорвела");
  EXPECT_TRUE(form->OnActivate);
  auto* memo = dynamic_cast<TMemo*>(form->FindComponent("M"));
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"one", "", "three"}));
  auto* label = dynamic_cast<TLabel*>(form->FindComponent("L"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Anchors(), TAnchors{akRight | akBottom});
  EXPECT_EQ(label->Font().Style(), TFontStyles{fsBold | fsItalic});
}

TEST(LayoutReader, EveryBuiltInLayoutParses) {
  int layouts = 0;
  for (const std::string& name : toolkit::ResourceNames()) {
    if (name.rfind("layouts/", 0) != 0) continue;
    ++layouts;
    EXPECT_NO_THROW(toolkit::ParseLayout(toolkit::ResourceData(name), name)) << name;
  }
  EXPECT_GE(layouts, 2);
}
