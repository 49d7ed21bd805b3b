/*
 * Shows the flash warning as a modal window and remembers its acceptance in one flag, so later
 * calls return true without a window.
 */
#include "Unit_warning.h"

#include "FlashWarningText.h"

TFormWarning* FormWarning = nullptr;

namespace {
bool taken = false;
}  // namespace

void UnitWarningInitialization() { taken = false; }

bool FlashWarningTaken() { return taken; }

bool TakeFlashWarning() {
  if (taken) return true;
  FormWarning = NewForm<TFormWarning>(Application);
  // Any result but mrOk leaves the flag false, so the next call asks again in a new window.
  taken = FormWarning->ShowModal() == mrOk;
  return taken;
}

// The text is the one the flash analysis words.
void TFormWarning::FormCreate(TObject*) {
  std::vector<std::string> lines;
  for (const char* paragraph : kFlashWarningParagraphs) {
    // Separates paragraphs with an empty line, none before the first: three paragraphs make five
    // lines.
    if (!lines.empty()) lines.emplace_back();
    lines.emplace_back(paragraph);
  }
  Memo1->SetLines(std::move(lines));
  Label1->SetCaption(kFlashWarningTitle);
  SetCaption(kFlashWarningTitle);
}

void TFormWarning::FormKeyDown(TObject*, TKey& Key, TShiftState) {
  if (Key == VK_RETURN || Key == VK_SPACE) {
    Key = 0;
    SetModalResult(mrOk);
  } else if (Key == VK_ESCAPE) {
    Key = 0;
    Close();
  }
}

void TFormWarning::SpeedButton1Click(TObject*) { SetModalResult(mrOk); }
