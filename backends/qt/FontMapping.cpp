#include "FontMapping.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <algorithm>
#include <array>
#include <compare>
#include <map>
#include <optional>
#include <string_view>

#include "Backend.h"
#include "FaceSubstitutes.h"

namespace toolkit::qt {

namespace {

// A face as the class library names it: what text is set in, colour aside.
struct FaceKey {
  std::string name;
  int pixel_height;
  TFontStyles style;
  auto operator<=>(const FaceKey&) const = default;
};

// Each digit's advance, and how much closer or further each two digits are
// set side by side (the face's kerning), in 64ths of a pixel, Qt's own unit.
struct DigitMetrics {
  std::array<int, 10> advance{};
  std::array<std::array<int, 10>, 10> kerning{};

  int Units(std::string_view number) const {
    int units = 0;
    for (std::size_t i = 0; i < number.size(); ++i) {
      units += advance[number[i] - '0'];
      if (i + 1 < number.size()) units += kerning[number[i] - '0'][number[i + 1] - '0'];
    }
    return units;
  }
};

struct MappedFace {
  explicit MappedFace(const QFont& mapped) : font(mapped), metrics(mapped) {}

  QFont font;
  QFontMetrics metrics;
  // Texts measured in this face. Lesson 5 sets its two words in a new size
  // every tick, from thirty sizes: measuring means shaping the text again,
  // which was a fifth of the tick. Bounded, since a caption can be anything.
  std::map<std::string, TSize, std::less<>> extents;
  // How the face sets digits, where a number's width is the sum of theirs;
  // none where it is not. Asked for by the first number measured.
  std::optional<DigitMetrics> digits;
  bool digits_checked = false;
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
  if (it == faces.end()) it = faces.emplace(key, MappedFace(NewFont(font))).first;
  return it->second;
}

bool IsNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The lessons' counters show a new number every tick, which no cache of texts
// holds, and shaping a text is nearly all a measure costs. So a number is
// measured from its digits: their advances and the kerning of each two side
// by side, shaped once per face. A face that shapes digits in any other way
// is caught by a few longer numbers, and its numbers are shaped as any text.
const DigitMetrics* DigitMetricsOf(MappedFace& face) {
  if (!face.digits_checked) {
    face.digits_checked = true;
    const QFontMetricsF metrics(face.font);
    const auto units = [&](std::string_view text) {
      return qRound(metrics.horizontalAdvance(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))) *
                    64);
    };
    DigitMetrics digits;
    const char kDigits[] = "0123456789";
    for (int d = 0; d < 10; ++d) digits.advance[d] = units(std::string_view(kDigits + d, 1));
    for (int first = 0; first < 10; ++first)
      for (int second = 0; second < 10; ++second) {
        const char pair[] = {kDigits[first], kDigits[second]};
        digits.kerning[first][second] =
            units(std::string_view(pair, 2)) - digits.advance[first] - digits.advance[second];
      }
    bool pairwise = true;
    for (std::string_view longer : {"111", "1111111", "0123456789", "9876543210", "1010101", "7474747", "2000001"})
      pairwise = pairwise && units(longer) == digits.Units(longer);
    if (pairwise) face.digits = digits;
  }
  return face.digits ? &*face.digits : nullptr;
}

}  // namespace

QStringList SubstituteFamilies(const std::string& name) {
  QStringList families;
  for (const std::string& face : SubstituteFaces(name)) families << QString::fromStdString(face);
  return families;
}

QFont MapFont(const TFont& font) { return FaceOf(font).font; }

TSize TextExtentOf(const TFont& font, const std::string& text) {
  MappedFace& face = FaceOf(font);
  if (IsNumber(text))
    if (const DigitMetrics* digits = DigitMetricsOf(face))
      // Rounded as Qt rounds a shaped text's width: to the nearest pixel,
      // halves up.
      return {(digits->Units(text) + 32) / 64, face.metrics.height()};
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
