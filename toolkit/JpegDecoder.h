// Inside the picture decoders: the limits they share, and the JPEG decoder of
// the platform (libjpeg on Linux, the system's WIC on Windows) behind one call.
#pragma once

#include <string>
#include <string_view>

// Declared by Images.h, whose decoders call this one.
struct TRasterImage;

namespace toolkit::pictures {

// The program's pictures are small; anything far larger is a damaged file and
// must not exhaust memory.
inline constexpr unsigned kMaxSide = 8192;
inline constexpr unsigned long long kMaxPixels = 16ull << 20;

inline bool WithinSizeLimits(unsigned long long width, unsigned long long height) {
  return width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

// Decodes non-empty JPEG data into `out`. On damaged, truncated, oversized or
// unsupported data returns false with a short reason in `reason`, and `out` is
// to be dropped. Both platforms refuse the same damaged pictures: what
// libjpeg only warns about counts as damage.
bool DecodeJpegData(std::string_view data, TRasterImage& out, std::string& reason);

}  // namespace toolkit::pictures
