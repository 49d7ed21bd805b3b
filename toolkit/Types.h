// Basic value types of the class library: colours, geometry, enumerations.
#pragma once

#include <cstdint>
#include <string>

using TColor = std::uint32_t;  // 0x00BBGGRR, or a system colour (0x80000000 | index)

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;

// System colours are resolved by the backend at paint time, so a window keeps
// following the desktop's colour scheme.
constexpr TColor clSystemColor = 0x80000000;
constexpr TColor clWindowText = clSystemColor | 8;
constexpr TColor clBtnFace = clSystemColor | 15;
constexpr TColor clWindow = clSystemColor | 5;

constexpr bool IsSystemColor(TColor c) { return (c & 0xFF000000u) == clSystemColor; }
constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr TColor RGBColor(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  // No pixel inside: a zero or negative width or height.
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  // Whether the pixel at `p` lies inside: the left and top edges are in,
  // the right and bottom ones out.
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  // The part both rectangles cover; empty where they do not meet.
  TRect Intersect(const TRect& other) const {
    return {Left > other.Left ? Left : other.Left, Top > other.Top ? Top : other.Top,
            Right < other.Right ? Right : other.Right, Bottom < other.Bottom ? Bottom : other.Bottom};
  }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Bounds(int left, int top, int width, int height) {
  return TRect{left, top, left + width, top + height};
}

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TAnchorKind : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
using TAnchors = unsigned;
constexpr TAnchors kDefaultAnchors = akLeft | akTop;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum class TPosition { poDesigned, poDefault, poScreenCenter, poDesktopCenter };
enum class TBevelCut { bvNone, bvLowered, bvRaised };
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

enum class TCursor { crDefault, crArrow, crNo };

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

using TModalResult = int;

// Keys by their virtual-key codes; letters and digits are their capitals'
// and digits' character codes.
using TKey = std::uint16_t;
constexpr TKey VK_TAB = 0x09;
constexpr TKey VK_RETURN = 0x0D;
constexpr TKey VK_ESCAPE = 0x1B;
constexpr TKey VK_SPACE = 0x20;
// The key a virtual-key code stands for, or 0 for one the class library has
// no name for.
constexpr TKey NamedKey(unsigned code) {
  switch (code) {
    case VK_ESCAPE:
    case VK_RETURN:
    case VK_TAB:
    case VK_SPACE: return static_cast<TKey>(code);
    default: break;
  }
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return static_cast<TKey>(code);
  return 0;
}
enum TShiftStateFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : unsigned { mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8 };
using TMsgDlgButtons = unsigned;

// Time in nanoseconds on the backend's monotonic clock.
using Nanos = std::int64_t;
constexpr Nanos kNanosPerMs = 1'000'000;
