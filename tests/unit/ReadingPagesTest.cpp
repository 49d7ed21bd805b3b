// The reading pages and the About window: opened from the launcher by the
// opening rule, sized by their own activation handlers, and their texts.
#include <regex>
#include <string>
#include <typeinfo>
#include <vector>

#include "ProgramFixture.h"
#include "Unit_about.h"
#include "Unit_instrukcia.h"
#include "Unit_kurs1.h"
#include "Unit_kurs2.h"
#include "Unit_kurs3.h"
#include "Unit_kurs4.h"
#include "Unit_kurs5.h"
#include "Unit_opisanie.h"

using ReadingPagesTest = ProgramTest;

namespace {

// A dialog frame adds 6 to the client width and 28 to its height.
constexpr int kFrameWidth = 6;
constexpr int kFrameHeight = 28;
// Shared by the pages in the table. Their windows are centred with this height, before the
// activation handler sets the final one.
constexpr int kDesignedClientHeight = 603;

// One launcher button and the page it opens. Both button and reference are resolved late: the
// member pointer is applied to Form2 inside a script step, and reference reads the page's global
// variable at the time of the call, because an opening makes that variable point to a new form.
struct Page {
  const char* name;
  TSpeedButton* TForm2::*button;
  TFormKurs1* (*reference)();
  const std::type_info& type;
  const char* caption;
  const char* title;
  // Negative, as in the Windows font convention, for character height rather than cell height.
  int font_height;
  int client_width;  // as designed
  int height;        // after activation
  std::size_t lines;
};

// Captions and titles are compared exactly, including the double space in the last two titles and
// the differing window caption of course 5. The lambdas capture nothing, which lets them convert
// to plain function pointers.
const Page kPages[] = {
    {"course 1", &TForm2::SpeedButton1, []() -> TFormKurs1* { return FormKurs1; }, typeid(TFormKurs1), "Зорвела",
     "Зорвела v 1.1. - Упражнение 1 - Описание", -15, 812, 600, 18},
    {"course 2", &TForm2::SpeedButton2, []() -> TFormKurs1* { return FormKurs2; }, typeid(TFormKurs2), "Зорвела",
     "Зорвела v 1.1. - Курс 2 Описание", -15, 819, 600, 18},
    {"course 3", &TForm2::SpeedButton3, []() -> TFormKurs1* { return FormKurs3; }, typeid(TFormKurs3), "Зорвела",
     "Зорвела v 1.1. - Курс 3 Описание", -15, 812, 600, 17},
    {"course 4", &TForm2::SpeedButton4, []() -> TFormKurs1* { return FormKurs4; }, typeid(TFormKurs4), "Зорвела",
     "Зорвела v 1.1. - Курс 4 Описание", -15, 779, 600, 12},
    {"course 5", &TForm2::SpeedButton5, []() -> TFormKurs1* { return FormKurs5; }, typeid(TFormKurs5), "FormKurs5",
     "Зорвела v 1.1. - Курс 5 Описание", -15, 818, 600, 15},
    {"description", &TForm2::SpeedButton6, []() -> TFormKurs1* { return FormOpisanie; }, typeid(TFormOpisanie),
     "Зорвела", "Зорвела v 1.1. -  Описание программы", -13, 812, 630, 33},
    // Its own handler, not the description page's 630.
    {"instructions", &TForm2::SpeedButton7, []() -> TFormKurs1* { return FormInstrukcia; }, typeid(TFormInstrukcia),
     "Зорвела", "Зорвела v 1.1. -  Инструкция по применению", -13, 812, 600, 23},
};

// Looks for text within single lines; a phrase broken across two lines is not found.
bool Contains(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

// For one page after another: note the start-up instance, open the page, check it, close it, then
// open it again and expect a third object.
TEST_F(ReadingPagesTest, EachButtonOpensAFreshPageOfItsClassSizedByItsOwnHandler) {
  struct Opened {
    TFormKurs1* start_up = nullptr;
    TFormKurs1* first = nullptr;
  };
  // Sized once before the loop, because the steps keep references to its elements and growing the
  // vector would leave them dangling.
  std::vector<Opened> opened(std::size(kPages));
  for (std::size_t i = 0; i < std::size(kPages); ++i) {
    const Page& p = kPages[i];
    Opened& o = opened[i];
    // The position comes from the designed size and the size from the handler. For course 1 the
    // left edge is (1024 - 818) / 2 = 103 and the top (768 - 631) / 2 = 68, rounded down, with a
    // window of 799 x 600. A handler that centred the page again would fail here.
    const TRect centred = Bounds((1024 - (p.client_width + kFrameWidth)) / 2,
                                 (768 - (kDesignedClientHeight + kFrameHeight)) / 2, 799, p.height);
    // Captures centred by value, and the steps below copy check_shown in turn, since a step can
    // run after its loop pass has ended. p may be held by reference because it names an element of
    // the static table. A failed ASSERT leaves only this lambda.
    const auto check_shown = [&p, centred](TFormKurs1* page) {
      ASSERT_NE(page, nullptr) << p.name;
      EXPECT_EQ(typeid(*page), p.type) << p.name;
      EXPECT_TRUE(page->Visible()) << p.name;
      EXPECT_TRUE(page->Modal()) << p.name;
      EXPECT_TRUE(page->Active()) << p.name;
      EXPECT_FALSE(Form2->Enabled()) << p.name << ": the launcher must be disabled under a page";
      EXPECT_EQ(page->Caption(), p.caption) << p.name;
      EXPECT_EQ(page->Label1->Caption(), p.title) << p.name;
      EXPECT_EQ(page->Memo1->Font().Height(), p.font_height) << p.name;
      EXPECT_EQ(page->ActiveControl(), page->Memo1) << p.name;
      EXPECT_EQ(page->BoundsRect(), centred) << p.name;
    };
    // The global still points to the start-up instance here, so it has to be read before the click
    // replaces it.
    Then([this, &p, &o] {
      o.start_up = p.reference();
      ASSERT_TRUE(sim.Click(Form2->*p.button)) << p.name;
    });
    Then([&p, &o, check_shown] {
      o.first = p.reference();
      EXPECT_NE(o.first, o.start_up) << p.name;
      check_shown(o.first);
    });
    Then([this, &o] { ASSERT_TRUE(sim.CloseWindow(o.first)); });
    // A closed page is hidden but not destroyed. Its pointer is therefore still good here, and its
    // address cannot be reused, which gives the comparison with the second page its meaning.
    Then([&p, &o] {
      EXPECT_FALSE(o.first->Visible()) << p.name;
      EXPECT_TRUE(Form2->Enabled()) << p.name;
      EXPECT_TRUE(Form2->Active()) << p.name;
    });
    Then([this, &p] { ASSERT_TRUE(sim.Click(Form2->*p.button)) << p.name; });
    Then([this, &p, &o, check_shown] {
      TFormKurs1* second = p.reference();
      EXPECT_NE(second, o.first) << p.name;
      EXPECT_NE(second, o.start_up) << p.name;
      check_shown(second);
      ASSERT_TRUE(sim.CloseWindow(second));
    });
  }
  RunToExit();
  EXPECT_TRUE(sim.Boxes().empty());
}

// Under a modal page the launcher is disabled: its close box does nothing on
// the desktop, and a close the window system passes on regardless is refused
// by the class library too. The program goes on, and the launcher closes
// once the page has gone.
TEST_F(ReadingPagesTest, TheLaunchersCloseBoxDoesNothingUnderAPage) {
  // Filled in by the second step and read by later ones, so it must live outside them until
  // RunToExit returns.
  TForm* page = nullptr;
  Then([this] { ASSERT_TRUE(sim.Click(Form2->SpeedButton1)); });
  Then([&] {
    page = Application->ActiveForm();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page, Form2);
    EXPECT_FALSE(Form2->Enabled());
    EXPECT_FALSE(sim.CloseWindow(Form2)) << "the desktop passed a disabled window's close box on";
    EXPECT_FALSE(Application->CloseRequested(Form2)) << "the class library closed a disabled window";
  });
  // Looked at one step later, so that a close set off by either refused request would have had its
  // chance to show.
  Then([&] {
    EXPECT_FALSE(Application->Terminated());
    EXPECT_TRUE(Form2->Visible());
    EXPECT_TRUE(page->Visible());
    EXPECT_EQ(Application->ActiveForm(), page);
    EXPECT_TRUE(sim.CloseWindow(page));
  });
  Then([&] {
    EXPECT_FALSE(page->Visible());
    EXPECT_TRUE(Form2->Active());
  });
  RunToExit();
}

// No button has been clicked yet, so the globals still hold the start-up instances. Their client
// size is the designed one, for example 812 x 603 for course 1; an activation handler would have
// changed it.
TEST_F(ReadingPagesTest, StartUpInstancesAreNeverShownOrActivated) {
  Then([] {
    for (const Page& p : kPages) {
      const TFormKurs1* page = p.reference();
      ASSERT_NE(page, nullptr) << p.name;
      EXPECT_EQ(typeid(*page), p.type) << p.name;
      EXPECT_FALSE(page->Visible()) << p.name;
      EXPECT_EQ(page->ClientWidth(), p.client_width) << p.name;
      EXPECT_EQ(page->ClientHeight(), kDesignedClientHeight) << p.name;
    }
    EXPECT_FALSE(FormAbout->Visible());
    EXPECT_EQ(FormAbout->ClientWidth(), 307);
    EXPECT_EQ(FormAbout->ClientHeight(), 237);
  });
  RunToExit();
}

// Builds its own backend instead of using the fixture, since the desktop has to be set before the
// program starts and differs between the two passes.
TEST(AboutWindow, IsCentredOnTheWholeDesktopThenShrunk) {
  // Primary display 1024 x 768; a second, taller monitor right of it, or left
  // of it so that the desktop begins at a negative x.
  for (const TRect desktop : {Bounds(0, 0, 2048, 1024), Bounds(-1280, 0, 2304, 1024)}) {
    SCOPED_TRACE(desktop.Left);
    toolkit::sim::SimBackend sim;
    sim.SetDesktop(desktop);
    // Lives in the loop body, which is long enough for the captures by reference because
    // RunProgram is called in the same pass.
    TFormAbout* start_up = nullptr;
    sim.After(0, [&] {
      start_up = FormAbout;
      ASSERT_TRUE(sim.Click(Form2->SpeedButton9));
    });
    sim.After(0, [&] {
      TFormAbout* about = FormAbout;
      EXPECT_NE(about, start_up);
      EXPECT_TRUE(about->Modal());
      EXPECT_TRUE(about->Active());
      EXPECT_FALSE(Form2->Enabled());
      EXPECT_EQ(about->Caption(), "About");
      EXPECT_EQ(about->BorderStyle(), TFormBorderStyle::bsDialog);
      EXPECT_FALSE(about->Icon().Empty());
      // Centring uses the designed 307 x 237 client area plus the frame, 313 x 265. On the first
      // desktop this gives (867, 379). On the second the left edge is -1280 + 995 = -285, so
      // leaving out desktop.Left would go unnoticed in the first pass only. The handler then sets
      // 300 x 200 and keeps the corner.
      EXPECT_EQ(about->BoundsRect(),
                Bounds(desktop.Left + (desktop.Width() - (307 + kFrameWidth)) / 2,
                       desktop.Top + (desktop.Height() - (237 + kFrameHeight)) / 2, 300, 200));
      // The bottom panel follows the smaller client area; the text stays put.
      EXPECT_EQ(about->Panel1->BoundsRect(), Bounds(0, 200 - kFrameHeight - 37, 300 - kFrameWidth, 37));
      // These are the designed bounds, although the client area is now only 200 - 28 = 172 high.
      EXPECT_EQ(about->Memo1->BoundsRect(), Bounds(8, 8, 289, 192));
      EXPECT_EQ(about->ActiveControl(), about->Memo1);
      EXPECT_TRUE(about->Memo1->ReadOnly());
      const auto& lines = about->Memo1->Lines();
      ASSERT_EQ(lines.size(), 7u);
      EXPECT_EQ(lines[0], "Программа «Зорвела» - версия 1.1.");
      EXPECT_EQ(lines[3], "");
      EXPECT_EQ(lines[5], "");
      ASSERT_TRUE(sim.CloseWindow(about));
    });
    sim.After(0, [&] {
      EXPECT_FALSE(FormAbout->Visible());
      EXPECT_TRUE(Form2->Active());
      EXPECT_EQ(start_up->ClientWidth(), 307) << "the start-up instance is never activated";
      sim.CloseWindow(Form2);
    });
    EXPECT_EQ(RunProgram(sim), 0);
    // False because the script closes the launcher itself, rather than the run ending for want of
    // further steps.
    EXPECT_FALSE(sim.ScriptExhausted());
  }
}

// Reads the texts from the start-up instances, so no page has to be opened.
TEST_F(ReadingPagesTest, PageTextsKeepTheirStructure) {
  Then([] {
    for (const Page& p : kPages) EXPECT_EQ(p.reference()->Memo1->Lines().size(), p.lines) << p.name;
    // Pages 2 and 3 carry one text; page 2 ends with one more blank line.
    auto two = FormKurs2->Memo1->Lines();
    // Checked before the removal, or a real last line could be dropped unnoticed. two is a copy,
    // so the page keeps its 18 lines; without the blank one it has the 17 of page 3.
    ASSERT_EQ(two.back(), "");
    two.pop_back();
    EXPECT_EQ(two, FormKurs3->Memo1->Lines());
    // The casts give the list a single element type, without which the range of the loop could not
    // be deduced.
    for (TFormKurs1* course : {FormKurs1, static_cast<TFormKurs1*>(FormKurs2), static_cast<TFormKurs1*>(FormKurs3),
                               static_cast<TFormKurs1*>(FormKurs4), static_cast<TFormKurs1*>(FormKurs5)}) {
      const auto& lines = course->Memo1->Lines();
      EXPECT_TRUE(Contains(lines, "Совет:")) << course->Name();
      EXPECT_TRUE(Contains(lines, "нашем форуме (forum.zorvela.example)")) << course->Name();
    }
    EXPECT_EQ(FormKurs1->Memo1->Lines()[0], "Упражнение  1");
    EXPECT_EQ(FormKurs2->Memo1->Lines()[0], "Курс  2 и 3 ");
    EXPECT_EQ(FormKurs4->Memo1->Lines()[0], "Курс  4");
    EXPECT_EQ(FormKurs5->Memo1->Lines()[0], "Курс 5");
    // Index 18 is the nineteenth line and relies on the 33 lines counted above.
    EXPECT_EQ(FormOpisanie->Memo1->Lines()[18], "При работе с программой «Зорвела» - ОЧЕНЬ ВАЖНО!");
  });
  RunToExit();
}

TEST_F(ReadingPagesTest, InstructionsGiveBothSchedules) {
  Then([] {
    const auto& lines = FormInstrukcia->Memo1->Lines();
    // An ASSERT, because the indices below go up to 18 + 5 - 1 = 22.
    ASSERT_EQ(lines.size(), 23u);
    // rfind with start position 0 can match only at the beginning, so this tests for a prefix.
    EXPECT_EQ(lines[0].rfind("Курс 24 дня – для первичного прохождения.", 0), 0u);
    EXPECT_EQ(lines[2], " ");
    EXPECT_EQ(lines[16].rfind("Курс 14 дней – для закрепления.", 0), 0u);
    // regex_match needs the whole line to fit, so stray text before or after fails. The characters
    // outside ASCII stand as literals and are compared byte by byte; inside brackets a char regex
    // would take them apart.
    const std::regex schedule("КУРС № ([0-9]) – выполнять в течении ([0-9]+) дней по ([0-9]) раза в день");
    struct Course {
      std::size_t first_line;
      int days[5];
      int times;
      int total;
    };
    for (const Course& c : {Course{3, {4, 5, 6, 5, 4}, 3, 24}, Course{18, {2, 3, 4, 3, 2}, 2, 14}}) {
      int total = 0;
      for (int lesson = 1; lesson <= 5; ++lesson) {
        const std::string& line = lines[c.first_line + lesson - 1];
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, schedule)) << line;
        EXPECT_EQ(std::stoi(m[1]), lesson) << line;
        EXPECT_EQ(std::stoi(m[2]), c.days[lesson - 1]) << line;
        EXPECT_EQ(std::stoi(m[3]), c.times) << line;
        // Adds the number read from the page, not the one in the table, so the total is checked
        // against the text itself.
        total += std::stoi(m[2]);
      }
      EXPECT_EQ(total, c.total);
    }
  });
  RunToExit();
}
