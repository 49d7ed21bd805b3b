// The photosensitivity warning, worded from the flash analysis, and the
// blocks of it that the program's texts carry. A text marks its block with a
// line holding "flash-warning en" (or "ru") and a later line holding
// "/flash-warning"; what lies between is the warning rendered for that kind
// of file, and nothing else.
#pragma once

#include <string>
#include <vector>

#include "Report.h"

namespace flash {

enum class Language { kEnglish, kRussian };

struct Warning {
  std::string title;
  std::vector<std::string> paragraphs;
  // The same with the lessons' figures in one short paragraph, for a page
  // with little room (a block marked "flash-warning ru brief").
  std::vector<std::string> brief;
  // The analysis tables, for a block marked "flash-warning table".
  std::string tables;
};

// From the lessons measured at 60 Hz and at 120 Hz on the same display.
Warning WordWarning(const std::vector<LessonVerdict>& at60, const std::vector<LessonVerdict>& at120, Language language);

// The block for a file, told by its name: Markdown (.md), HTML (.html),
// AppStream XML (.xml, .xml.in), a manual page (.1, .1.in), an NSIS script
// (.nsi) or a C++ header (.h).
std::string RenderBlock(const std::string& file_name, const Warning& warning, Language language);

// Each marked block of the file as it should read. Throws with a clear
// message when a file has no block or a block has no end.
struct BlockCheck {
  std::string file;
  bool matches = true;
  std::string expected, found;
};
std::vector<BlockCheck> CheckFile(const std::string& path, const Warning& english, const Warning& russian);
// Writes each block as it should read; returns whether anything changed.
bool UpdateFile(const std::string& path, const Warning& english, const Warning& russian);

}  // namespace flash
