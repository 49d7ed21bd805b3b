// The program's Russian texts as Windows draws them: in faces that have
// their letters, and the text boxes' lines whole, as designed.
#include <string>
#include <vector>

#include "Gdi.h"
#include "StdCtrls.h"
#include "Unit_instrukcia.h"
#include "Unit_kurs1.h"
#include "Unit_kurs2.h"
#include "Unit_kurs3.h"
#include "Unit_kurs4.h"
#include "Unit_kurs5.h"
#include "Unit_opisanie.h"

#include "Win32Desktop.h"

namespace {

using toolkit::win32::Utf8;
using toolkit::win32::Wide;

// The letters of the text that the face has no glyph for: a bitmap face
// draws each of them as a bar.
std::wstring Missing(const TFont& font, const std::wstring& text) {
  // A memory DC is enough for asking about glyphs, as nothing is drawn. The size does not matter
  // to the question, so the design density serves on any display.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, toolkit::win32::FontFor(font, toolkit::win32::kDesignDpi));
  std::vector<WORD> glyphs(text.size());
  // With this flag a character the face lacks comes back as 0xFFFF instead of the index of a
  // default glyph; the loop below looks for that value.
  GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  DeleteDC(dc);
  std::wstring missing;
  // A letter is listed once, in order of first appearance: the text "abca" in a face without a and
  // c gives "ac".
  for (std::size_t i = 0; i < text.size(); ++i)
    if (glyphs[i] == 0xFFFF && missing.find(text[i]) == std::wstring::npos) missing += text[i];
  return missing;
}

TEST(Win32Text, EveryCaptionAndTextIsInAFaceThatHasItsLetters) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] {
        int checked = 0;
        for (TForm* form : Application->Forms())
          for (TComponent* component : form->Components()) {
            auto* control = dynamic_cast<TControl*>(component);
            if (!control) continue;
            // Caption and lines are run together without separators, since only the letters count
            // here, not the layout.
            std::string text = control->Caption();
            if (auto* memo = dynamic_cast<TMemo*>(control))
              for (const std::string& line : memo->Lines()) text += line;
            if (text.empty()) continue;
            SCOPED_TRACE(form->Name() + "." + control->Name() + " in " + control->Font().Name());
            EXPECT_EQ(Utf8(Missing(control->Font(), Wide(text))), "") << "letters the face lacks";
            ++checked;
          }
        // Keeps the test from passing because the walk found no texts to look at.
        EXPECT_GT(checked, 30) << "the launcher's, the pages' and the exercise screen's texts";
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// The box's lines as the edit window lays them out: none wrapped, the last
// one above the box's bottom edge.
void ExpectLinesWhole(const TForm* form, const TMemo* memo) {
  SCOPED_TRACE(form->Name());
  HWND edit = FindWindowExW(WindowOf(form), nullptr, L"Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  // Counts lines as displayed, so a wrapped one adds to the total: ten lines of which one breaks
  // in two give 11.
  const auto lines = static_cast<int>(SendMessageW(edit, EM_GETLINECOUNT, 0, 0));
  EXPECT_EQ(lines, static_cast<int>(memo->Lines().size())) << "a line too long for the box wraps";
  HDC dc = GetDC(edit);
  // A DC from GetDC starts with the system's default font; the edit's own must be selected for
  // tmHeight to be the height of its lines.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  RECT box{};
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&box));
  EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  EXPECT_LE(box.top + lines * metrics.tmHeight, box.bottom) << "the last lines fall below the box";
}

TEST(Win32Text, TheLauncherAndEveryPageShowTheirTextWholeInItsBox) {
  // Each page's button, and the page it opens (made anew by the click).
  struct Page {
    // A member pointer, applied to Form2 only when the step runs, so the table does not need the
    // launcher to exist yet.
    TSpeedButton* TForm2::*button;
    // A function and not a pointer value, so that each call reads the page's global as it is then,
    // after the click.
    TFormKurs1* (*form)();
  };
  static const Page kPages[] = {
      {&TForm2::SpeedButton1, [] { return FormKurs1; }},
      {&TForm2::SpeedButton2, []() -> TFormKurs1* { return FormKurs2; }},
      {&TForm2::SpeedButton3, []() -> TFormKurs1* { return FormKurs3; }},
      {&TForm2::SpeedButton4, []() -> TFormKurs1* { return FormKurs4; }},
      {&TForm2::SpeedButton5, []() -> TFormKurs1* { return FormKurs5; }},
      {&TForm2::SpeedButton6, []() -> TFormKurs1* { return FormOpisanie; }},
      {&TForm2::SpeedButton7, []() -> TFormKurs1* { return FormInstrukcia; }},
  };
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); }).Do([] {
    ExpectLinesWhole(Form2, Form2->Memo1);
  });
  // The loop only queues steps; the clicks happen inside Run. Each page has to be gone before the
  // next button is clicked.
  for (const Page& page : kPages)
    script.Do([&page] { Click(Form2->*page.button); })
        .WaitUntil("the page shows", [&page] { return Shown(page.form()) && Shown(page.form()->Memo1); })
        .Do([&page] {
          ExpectLinesWhole(page.form(), page.form()->Memo1);
          CloseWindow(page.form());
        })
        .WaitUntil("the page is closed", [&page] { return !Shown(page.form()); });
  script.Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// A text box keeps what its reader selected when it is set in a new face and
// when its window is told its density again (as on another monitor): its
// text is not set anew, which would put the caret back at the top.
TEST(Win32Text, ATextBoxKeepsItsSelectionThroughANewFaceAndDensity) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] {
        HWND window = WindowOf(Form2);
        HWND edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
        ASSERT_NE(edit, nullptr);
        const auto selection = [edit] {
          DWORD start = 0;
          DWORD end = 0;
          SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
          return std::vector<DWORD>{start, end};
        };
        SendMessageW(edit, EM_SETSEL, 5, 40);
        const LRESULT face = SendMessageW(edit, WM_GETFONT, 0, 0);
        Application->Dispatch([] { Form2->Memo1->Font().SetHeight(Form2->Memo1->Font().Height() - 2); });
        EXPECT_NE(SendMessageW(edit, WM_GETFONT, 0, 0), face) << "set in its new face";
        EXPECT_EQ(selection(), (std::vector<DWORD>{5, 40})) << "after a new face";
        RECT placed{};
        GetWindowRect(window, &placed);
        const UINT dpi = GetDpiForWindow(window);
        SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&placed));
        EXPECT_EQ(selection(), (std::vector<DWORD>{5, 40})) << "after its density was told again";
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

}  // namespace
