// The picture codecs under the class library's decoders: the limits they
// share, and the JPEG decoder of the platform (libjpeg on Linux and the web,
// the system's WIC on Windows) behind one call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit::pictures {

// A decoded picture as the codecs give it: 0xAARRGGBB pixels, rows top to
// bottom. The class library moves it into its own picture type.
struct DecodedPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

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
bool DecodeJpegData(std::string_view data, DecodedPixels& out, std::string& reason);

}  // namespace toolkit::pictures
