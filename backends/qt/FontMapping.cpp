#include "FontMapping.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <algorithm>
#include <compare>
#include <map>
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

// A face as the class library names it: what text is set in, colour aside.
struct FaceKey {
  std::string name;
  int pixel_height;
  TFontStyles style;
  auto operator<=>(const FaceKey&) const = default;
};

struct MappedFace {
  QFont font;
  QFontMetrics metrics;
  // Texts measured in this face. Lesson 5 sets its two words in a new size
  // every tick, from thirty sizes: measuring means shaping the text again,
  // which was a fifth of the tick. Bounded, since a caption can be anything.
  std::map<std::string, TSize, std::less<>> extents;
};
constexpr std::size_t kExtentsPerFace = 64;

// Each face is looked up and measured once: lessons recolour, recount and
// resize their captions every tick, and a font lookup goes through the
// font configuration each time. The faces go before the application object,
// which owns the font database.
std::map<FaceKey, MappedFace>& Faces() {
  static std::map<FaceKey, MappedFace> faces;
  static bool cleared_with_application = false;
  if (!cleared_with_application && QCoreApplication::instance()) {
    cleared_with_application = true;
    qAddPostRoutine([] {
      Faces().clear();
      cleared_with_application = false;
    });
  }
  return faces;
}

QFont NewFont(const TFont& font) {
  QFont mapped;
  mapped.setFamilies(SubstituteFamilies(font.Name()));
  mapped.setPixelSize(std::max(1, font.PixelHeight()));
  mapped.setBold((font.Style() & fsBold) != 0);
  mapped.setItalic((font.Style() & fsItalic) != 0);
  mapped.setUnderline((font.Style() & fsUnderline) != 0);
  mapped.setStrikeOut((font.Style() & fsStrikeOut) != 0);
  return mapped;
}

MappedFace& FaceOf(const TFont& font) {
  auto& faces = Faces();
  const FaceKey key{font.Name(), font.PixelHeight(), font.Style()};
  auto it = faces.find(key);
  if (it == faces.end()) {
    QFont mapped = NewFont(font);
    it = faces.emplace(key, MappedFace{mapped, QFontMetrics(mapped), {}}).first;
  }
  return it->second;
}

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

QFont MapFont(const TFont& font) { return FaceOf(font).font; }

TSize TextExtentOf(const TFont& font, const std::string& text) {
  MappedFace& face = FaceOf(font);
  if (const auto known = face.extents.find(text); known != face.extents.end()) return known->second;
  const TSize extent{face.metrics.horizontalAdvance(QString::fromStdString(text)), face.metrics.height()};
  if (face.extents.size() == kExtentsPerFace) face.extents.clear();
  face.extents.emplace(text, extent);
  return extent;
}

QColor MapColor(TColor color, Backend& backend) {
  if (IsSystemColor(color)) color = backend.SystemColor(color);
  return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

}  // namespace toolkit::qt
