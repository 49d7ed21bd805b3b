// The program's Russian texts as Windows draws them: in faces that have
// their letters.
#include <string>
#include <vector>

#include "Gdi.h"
#include "StdCtrls.h"

#include "Win32Desktop.h"

namespace {

using toolkit::win32::Utf8;
using toolkit::win32::Wide;

// The letters of the text that the face has no glyph for: a bitmap face
// draws each of them as a bar.
std::wstring Missing(const TFont& font, const std::wstring& text) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, toolkit::win32::FontFor(font, toolkit::win32::kDesignDpi));
  std::vector<WORD> glyphs(text.size());
  GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  DeleteDC(dc);
  std::wstring missing;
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
            std::string text = control->Caption();
            if (auto* memo = dynamic_cast<TMemo*>(control))
              for (const std::string& line : memo->Lines()) text += line;
            if (text.empty()) continue;
            SCOPED_TRACE(form->Name() + "." + control->Name() + " in " + control->Font().Name());
            EXPECT_EQ(Utf8(Missing(control->Font(), Wide(text))), "") << "letters the face lacks";
            ++checked;
          }
        EXPECT_GT(checked, 30) << "the launcher's, the pages' and the exercise screen's texts";
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

}  // namespace
