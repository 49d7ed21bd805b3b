// The layouts' faces in the page: the faces the page bundles (woff2, loaded
// before the program starts), in the same order as on the Linux desktop.
#include <algorithm>
#include <string_view>

#include "WebBackend.h"

namespace toolkit::web {

namespace {

// The layouts were designed with Windows faces; each is drawn in a face with
// Cyrillic and about the same widths, so that captions fit their buttons:
// the substitution table of the Qt backend (backends/qt/FontMapping.cpp),
// whose faces the page bundles.
struct FaceSubstitute {
  std::string_view designed;
  const char* bundled[2];  // unused places stay null
};
constexpr FaceSubstitute kFaceSubstitutes[] = {
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
    {"Verdana", {"DejaVu Sans"}},
};

}  // namespace

std::string CssFont(const TFont& font) {
  std::string css;
  if (font.Style() & fsItalic) css += "italic ";
  if (font.Style() & fsBold) css += "bold ";
  css += std::to_string(std::max(1, font.PixelHeight())) + "px ";
  bool substituted = false;
  for (const FaceSubstitute& s : kFaceSubstitutes)
    if (s.designed == font.Name())
      for (const char* face : s.bundled)
        if (face) {
          css += std::string("\"") + face + "\", ";
          substituted = true;
        }
  if (!substituted && !font.Name().empty()) css += "\"" + font.Name() + "\", ";
  // A face the page lacks still draws Cyrillic in the bundled one.
  return css + "\"DejaVu Sans\", sans-serif";
}

}  // namespace toolkit::web
