// Text, fonts, colours and pixel densities as GDI takes them.
#pragma once

#include "WinApi.h"

#include <string>

#include "Graphics.h"
#include "Types.h"

namespace toolkit {
class Backend;
}

namespace toolkit::win32 {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
// A window's text (a title, an edit's contents) as the window holds it.
std::wstring WindowText(HWND window);

// The class library works in pixels at 96 per inch; a window draws at its
// monitor's density.
constexpr int kDesignDpi = 96;
inline int Scale(int logical, int dpi) { return MulDiv(logical, dpi, kDesignDpi); }
inline int Unscale(int physical, int dpi) { return MulDiv(physical, kDesignDpi, dpi); }
// The edges are scaled, not the size, so neighbouring rectangles stay
// neighbours with no seam or gap between them.
RECT ScaleRect(const TRect& logical, int dpi);

// A colour of the class library; system colours follow the desktop scheme.
COLORREF MapColor(TColor color, Backend& backend);

// The font drawn for a class-library font at a density: created once per
// face and density and kept until the program ends.
HFONT FontFor(const TFont& font, int dpi);
// Releases every font made so far.
void ReleaseFonts();

}  // namespace toolkit::win32
