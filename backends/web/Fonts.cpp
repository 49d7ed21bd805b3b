// The layouts' faces in the page: the class library's substitutes, which the
// page bundles (woff2, loaded before the program starts).
#include <algorithm>

#include "FaceSubstitutes.h"
#include "Graphics.h"
#include "WebBackend.h"

namespace toolkit::web {

std::string CssFont(const TFont& font) {
  std::string css;
  if (font.Style() & fsItalic) css += "italic ";
  if (font.Style() & fsBold) css += "bold ";
  css += std::to_string(std::max(1, font.PixelHeight())) + "px ";
  for (const std::string& face : SubstituteFaces(font.Name()))
    if (!face.empty()) css += "\"" + face + "\", ";
  // A face the page lacks still draws Cyrillic in the bundled one.
  return css + "\"DejaVu Sans\", sans-serif";
}

}  // namespace toolkit::web
