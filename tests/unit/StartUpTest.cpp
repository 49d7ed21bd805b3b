// Start-up, the window set, the opening rule and the launcher window.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "Images.h"
#include "ProgramFixture.h"
#include "Resources.h"
#include "Unit_about.h"
#include "Unit_instrukcia.h"
#include "Unit_kurs2.h"
#include "Unit_kurs3.h"
#include "Unit_kurs4.h"
#include "Unit_kurs5.h"

using StartUpTest = ProgramTest;

// The checks are queued with Then and do their work when RunToExit drives the program, so
// RunToExit has to come last in the test. The expected order is also the order of creation: Form2
// leads the list and is the main form.
TEST_F(StartUpTest, CreatesTheWindowsLauncherFirstAndShowsOnlyTheLauncher) {
  Then([] {
    const auto forms = Application->Forms();
    const std::vector<TForm*> order = {Form2,     Form1,     FormKurs1,    FormKurs2,      FormKurs3,
                                       FormKurs4, FormKurs5, FormOpisanie, FormInstrukcia, FormAbout};
    EXPECT_EQ(forms, order);
    // Starts at 1 because entry 0 is Form2, the one window that must be visible. The comparison
    // above does not stop the test, so the loop goes by the actual list's size, not the expected
    // one's.
    for (std::size_t i = 1; i < forms.size(); ++i) EXPECT_FALSE(forms[i]->Visible()) << forms[i]->Name();
    EXPECT_EQ(Application->MainForm(), Form2);
    EXPECT_TRUE(Form2->Visible());
    EXPECT_TRUE(Form2->Active());
    EXPECT_TRUE(Form2->Enabled());
    // The start-up exercise screen is never shown, so never sized either.
    EXPECT_FALSE(Form1->Visible());
    EXPECT_EQ(Form1->BoundsRect(), Bounds(788, 154, 1014, 702));
    EXPECT_EQ(Application->Title(), "zorvela");
  });
  RunToExit();
  EXPECT_TRUE(sim.Boxes().empty());
}

TEST_F(StartUpTest, LauncherHasItsOuterSizeFromCreationAndIsCentredWithIt) {
  struct Case {
    TSize screen;
    TRect expected;
  };
  // The launcher is centred by its outer size: (1024 - 808) / 2 = 108 and (768 - 634) / 2 = 67. On
  // 800 x 600 the same sums would be negative, and the expected corner is 0, 0, so the window's
  // top left stays on the screen.
  for (const Case& c : {Case{{1024, 768}, Bounds(108, 67, 808, 634)}, Case{{1920, 1080}, Bounds(556, 223, 808, 634)},
                        Case{{800, 600}, Bounds(0, 0, 808, 634)}}) {
    // The screen size is fixed when the backend is constructed, so each case runs the whole
    // program on a backend of its own rather than on the fixture's.
    toolkit::sim::SimBackend local(c.screen);
    // Must be queued before RunProgram, which returns only once the program has ended; closing the
    // launcher here is what ends it. Capturing by reference is sound because both the case and the
    // backend outlive the run.
    local.After(0, [&] {
      EXPECT_EQ(Form2->BoundsRect(), c.expected) << c.screen.cx << "x" << c.screen.cy;
      local.CloseWindow(Form2);
    });
    EXPECT_EQ(RunProgram(local), 0);
  }
}

// Form1 is a global that is pointed at a new instance on each opening, so the test copies it at
// each stage to tell the instances apart. The copies can still be read after their windows close,
// because closed instances are kept until exit.
TEST_F(StartUpTest, OpeningRuleMakesANewExerciseScreenEachTime) {
  TForm1* start_up_instance = nullptr;
  TForm1* first = nullptr;
  // Read inside a step, not in the test body, because the windows do not exist until the program
  // runs.
  Then([&] { start_up_instance = Form1; });
  OpenExerciseScreen();
  Then([&] {
    first = Form1;
    EXPECT_NE(first, start_up_instance);
    EXPECT_TRUE(first->Visible());
    EXPECT_TRUE(first->Modal());
    EXPECT_TRUE(first->Active());
    EXPECT_FALSE(Form2->Enabled()) << "the launcher must be disabled under a modal window";
    // A click on a control of a disabled window is refused, which Click reports by returning
    // false.
    EXPECT_FALSE(sim.Click(Form2->SpeedButton10));
  });
  CloseExerciseScreen();
  Then([&] {
    EXPECT_FALSE(first->Visible());
    EXPECT_TRUE(Form2->Enabled());
    EXPECT_TRUE(Form2->Active());
  });
  OpenExerciseScreen();
  Then([&] {
    EXPECT_NE(Form1, first);
    EXPECT_NE(Form1, start_up_instance);
    EXPECT_FALSE(first->Visible()) << "a closed window is never shown again";
    // The new screen starts from its initial label, not from what the previous one was left
    // showing.
    EXPECT_EQ(Form1->Label1->Caption(), "0");
  });
  CloseExerciseScreen();
  Then([&] {
    // Every instance lives until exit: ten from start-up, two opened.
    EXPECT_EQ(Application->Forms().size(), 12u);
    EXPECT_FALSE(start_up_instance->Visible());
  });
  RunToExit();
  EXPECT_TRUE(sim.Boxes().empty());
}

// Closing a window gives up its backend side while the form object lives on. Form1 still names the
// closed screen at the time of the check because no other has been opened since.
TEST_F(StartUpTest, ClosedWindowsReleaseTheirBackendResources) {
  OpenExerciseScreen();
  CloseExerciseScreen();
  TForm* closed = nullptr;
  Then([&] {
    // back() on an empty list is undefined, so an empty list becomes null and fails the comparison
    // below instead of crashing.
    closed = sim.ReleasedForms().empty() ? nullptr : sim.ReleasedForms().back();
    EXPECT_EQ(closed, Form1);
  });
  RunToExit();
}

TEST_F(StartUpTest, LauncherButtonsAreFlatAndClickOnRelease) {
  // The steps follow a real pointer: enter, press, let go, leave. Each ASSERT leaves only this
  // lambda on failure, so RunToExit still runs and the program is still brought to its end.
  Then([this] {
    TSpeedButton* start = Form2->SpeedButton10;
    EXPECT_TRUE(start->Flat());
    ASSERT_TRUE(sim.Hover(start, true));
    EXPECT_TRUE(start->MouseInControl());
    ASSERT_TRUE(sim.PressMouse(start));
    EXPECT_TRUE(start->Pressed());
    // Released away from the button: no click, no window.
    ASSERT_TRUE(sim.ReleaseMouse(start, false));
    EXPECT_FALSE(start->Pressed());
    // A modal level of 0 shows that the press opened no exercise screen, since those are modal.
    EXPECT_EQ(Application->ModalLevel(), 0);
    ASSERT_TRUE(sim.Hover(start, false));
    EXPECT_FALSE(start->MouseInControl());
    // The memo is the only control that takes the keyboard focus.
    EXPECT_EQ(Form2->ActiveControl(), Form2->Memo1);
  });
  RunToExit();
}

TEST_F(StartUpTest, LauncherShowsItsDesignedContent) {
  Then([] {
    EXPECT_EQ(Form2->Caption(), "Зорвела");
    EXPECT_EQ(Form2->BorderStyle(), TFormBorderStyle::bsDialog);
    const TMemo* memo = Form2->Memo1;
    EXPECT_TRUE(memo->ReadOnly());
    ASSERT_EQ(memo->Lines().size(), 25u);
    // rfind with position 0 can match only at the very start, so this is a test for a prefix; the
    // rest of the line is left open.
    EXPECT_EQ(memo->Lines()[0].rfind("Программа «Зорвела»", 0), 0u);
    // Each image shows its whole picture, at the picture's own size.
    for (const TImage* image : {Form2->Image1, Form2->Image2, Form2->Image3, Form2->Image4, Form2->Image5,
                                Form2->Image6, Form2->Image7, Form2->Image8, Form2->Image9}) {
      // Without this check a picture that failed to load, 0 x 0, could satisfy the two comparisons
      // below with an image of size 0.
      EXPECT_GT(image->Picture().Width(), 0) << image->Name();
      EXPECT_EQ(image->Width(), image->Picture().Width()) << image->Name();
      EXPECT_EQ(image->Height(), image->Picture().Height()) << image->Name();
    }
  });
  RunToExit();
}

// The window icon: the program's own 16-colour icon at 32 x 32, and at each
// other size the rendering of its design drawn for that size, smallest first.
TEST_F(StartUpTest, WindowsCarryTheIconAtEverySizeWithTheProgramsOwnAt32) {
  RunToExit();
  std::map<int, std::vector<std::uint32_t>> expected;
  for (const TRasterImage& rendering : toolkit::DecodeIcoImages(toolkit::ResourceData("icon/window_sizes.ico")))
    expected[rendering.width] = rendering.pixels;
  // Assigned after the loop so that the program's own icon replaces any 32-pixel rendering the
  // other file might hold.
  expected[32] = toolkit::DecodeIco(toolkit::ResourceData("icon/mainicon.ico")).pixels;

  std::vector<int> sides;
  for (const TRasterImage& size : sim.ApplicationIcon()) {
    SCOPED_TRACE(size.width);
    sides.push_back(size.width);
    EXPECT_EQ(size.height, size.width);
    // A size with no expected picture gets an empty vector from operator[], so it fails here
    // rather than being skipped. Comparing inside EXPECT_TRUE keeps a mismatch from printing whole
    // pixel arrays.
    EXPECT_TRUE(size.pixels == expected[size.width]) << "not the picture drawn for this size";
  }
  // Comparing the whole list catches a missing, doubled or misplaced size, which the loop alone
  // would let through.
  EXPECT_EQ(sides, (std::vector<int>{16, 22, 24, 32, 48, 64, 128}));
}

// ---------------------------------------------------------------- failures

namespace {

// A desktop whose text measurement fails: the launcher's title label measures
// itself while the windows are created.
class FailingDesktop : public toolkit::sim::SimBackend {
 public:
  // Has to be set before the program runs: TextExtent calls it unconditionally, and calling an
  // empty std::function throws std::bad_function_call, which would hide the failure under test.
  std::function<void()> fail;
  TSize TextExtent(const TFont& font, const std::string& text) override {
    fail();
    return SimBackend::TextExtent(font, text);
  }
};

}  // namespace

// The toolkit's own exceptions show their message, ended with a full stop if it has none. For
// another exception the box comes up with an empty text, so "lost" is not shown. In each case the
// program still returns 0.
TEST(StartUpFailure, AnExceptionWhileCreatingWindowsShowsOneErrorBoxAndExitsWithZero) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    std::string text;
  };
  const Case cases[] = {
      {"toolkit exception", [] { throw Exception("Нет шрифта"); }, "Нет шрифта."},
      {"toolkit exception ending in a full stop", [] { throw Exception("Done."); }, "Done."},
      {"other exception", [] { throw std::runtime_error("lost"); }, ""},
  };
  for (const Case& c : cases) {
    // A fresh desktop for each case, so the box and flush counts below belong to that case alone.
    FailingDesktop desktop;
    desktop.fail = c.fail;
    EXPECT_EQ(RunProgram(desktop), 0) << c.name;
    ASSERT_EQ(desktop.Boxes().size(), 1u) << c.name;
    const auto& box = desktop.Boxes()[0].request;
    EXPECT_EQ(box.type, TMsgDlgType::mtError) << c.name;
    EXPECT_EQ(box.caption, "zorvela") << c.name;
    EXPECT_EQ(box.text, c.text) << c.name;
    ASSERT_EQ(box.buttons.size(), 1u);
    EXPECT_EQ(box.buttons[0].caption, "OK");
    // The launcher never appeared: the script was never asked for input.
    EXPECT_FALSE(desktop.ScriptExhausted()) << c.name;
    EXPECT_EQ(desktop.FlushCount(), 1) << c.name << ": only the error box was painted";
  }
}

// Only the last character decides. In ASCII '!' and ')' sort below '.', so "ok!" and "(x)" stay as
// they are, while '/' is the very next code after '.' and '1' lies further on, so both get a stop.
// A message already ending in '.' gets no second one, and an empty one stays empty.
TEST(ErrorBox, AppendsAFullStopOnlyAfterCharactersThatSortAboveIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"Сбой", "Сбой."}, {"boom", "boom."}, {"done.", "done."}, {"", ""},
      {"ok!", "ok!"},    {"(x)", "(x)"},    {"1", "1."},        {"a/", "a/."},
  };
  for (const auto& [message, text] : cases) EXPECT_EQ(ErrorBoxText(message), text) << message;
}

// Both kinds of slash separate folders, and the cut is at the first stop of the file name, so
// "Zorvela.Release.exe" loses two parts. A name all in capitals comes out as "Zorvela", while an
// all-lower-case one is left alone.
TEST(ApplicationTitle, IsTheExecutableNameCutAtItsFirstFullStop) {
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin/zorvela", "zorvela"},
      {"/opt/Zorvela.Release.exe", "Zorvela"},
      {"C:\\Program Files\\ZORVELA.EXE", "Zorvela"},
      {"build/zorvela", "zorvela"},
  };
  for (const auto& [path, title] : cases) EXPECT_EQ(TApplication::TitleFromPath(path), title) << path;
}
