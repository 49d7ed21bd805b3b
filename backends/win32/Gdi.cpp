#include "Gdi.h"

#include <algorithm>
#include <compare>
#include <map>

#include "Backend.h"

namespace toolkit::win32 {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(n, 0)), L'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(std::max(GetWindowTextLengthW(window), 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(std::max(GetWindowTextW(window, text.data(), static_cast<int>(text.size())), 0)));
  return text;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                    nullptr);
  std::string utf8(static_cast<std::size_t>(std::max(n, 0)), '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr, nullptr);
  return utf8;
}

RECT ScaleRect(const TRect& logical, int dpi) {
  return RECT{Scale(logical.Left, dpi), Scale(logical.Top, dpi), Scale(logical.Right, dpi), Scale(logical.Bottom, dpi)};
}

COLORREF MapColor(TColor color, Backend& backend) {
  if (IsSystemColor(color)) color = backend.SystemColor(color);
  return RGB(RedOf(color), GreenOf(color), BlueOf(color));
}

namespace {

struct FaceKey {
  std::string name;
  int pixel_height;
  TFontStyles style;
  int dpi;
  auto operator<=>(const FaceKey&) const = default;
};

// Lessons recolour and recount their captions every tick: each face is made
// once.
std::map<FaceKey, HFONT>& Fonts() {
  static std::map<FaceKey, HFONT> fonts;
  return fonts;
}

}  // namespace

HFONT FontFor(const TFont& font, int dpi) {
  const FaceKey key{font.Name(), font.PixelHeight(), font.Style(), dpi};
  auto& fonts = Fonts();
  if (const auto it = fonts.find(key); it != fonts.end()) return it->second;
  LOGFONTW face{};
  // A negative height is the character height, as the class library means it.
  face.lfHeight = -std::max(1, Scale(font.PixelHeight(), dpi));
  face.lfWeight = (font.Style() & fsBold) ? FW_BOLD : FW_NORMAL;
  face.lfItalic = (font.Style() & fsItalic) ? TRUE : FALSE;
  face.lfUnderline = (font.Style() & fsUnderline) ? TRUE : FALSE;
  face.lfStrikeOut = (font.Style() & fsStrikeOut) ? TRUE : FALSE;
  // Every text of the program is Russian, whatever character set a layout
  // names. A Windows in a Western locale has only the Western bitmap
  // "MS Sans Serif", with no Cyrillic letters, which the default set takes;
  // the Cyrillic set makes Windows pick a face that has them.
  face.lfCharSet = RUSSIAN_CHARSET;
  face.lfOutPrecision = OUT_DEFAULT_PRECIS;
  face.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  face.lfQuality = DEFAULT_QUALITY;
  face.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  const std::wstring name = Wide(font.Name()).substr(0, LF_FACESIZE - 1);
  std::copy(name.begin(), name.end(), face.lfFaceName);
  HFONT made = CreateFontIndirectW(&face);
  if (!made) made = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts.emplace(key, made);
  return made;
}

void ReleaseFonts() {
  for (const auto& [key, font] : Fonts()) DeleteObject(font);
  Fonts().clear();
}

}  // namespace toolkit::win32
