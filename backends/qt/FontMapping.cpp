#include "FontMapping.h"

#include <algorithm>
#include <string_view>

#include "Backend.h"

namespace toolkit::qt {

namespace {

// The layouts were designed with Windows faces that Linux does not have; each
// is drawn in an installed face with Cyrillic and about the same widths, so
// that captions fit their buttons and the launcher's text its box. The first
// face installed wins.
struct FaceSubstitute {
  std::string_view designed;
  const char* installed[2];  // unused places stay null
};
constexpr FaceSubstitute kFaceSubstitutes[] = {
    // Arial's widths, as MS Sans Serif; DejaVu Sans is wider and wraps the
    // launcher's longest lines.
    {"MS Sans Serif", {"Liberation Sans", "DejaVu Sans"}},
    {"Verdana", {"DejaVu Sans"}},
};

}  // namespace

QStringList SubstituteFamilies(const std::string& name) {
  QStringList families;
  for (const FaceSubstitute& s : kFaceSubstitutes)
    if (s.designed == name)
      for (const char* face : s.installed)
        if (face) families << QString::fromLatin1(face);
  if (families.isEmpty()) families << QString::fromStdString(name);
  return families;
}

QFont MapFont(const TFont& font) {
  QFont mapped;
  mapped.setFamilies(SubstituteFamilies(font.Name()));
  mapped.setPixelSize(std::max(1, font.PixelHeight()));
  mapped.setBold((font.Style() & fsBold) != 0);
  mapped.setItalic((font.Style() & fsItalic) != 0);
  mapped.setUnderline((font.Style() & fsUnderline) != 0);
  mapped.setStrikeOut((font.Style() & fsStrikeOut) != 0);
  return mapped;
}

QColor MapColor(TColor color, Backend& backend) {
  if (IsSystemColor(color)) color = backend.SystemColor(color);
  return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

}  // namespace toolkit::qt
