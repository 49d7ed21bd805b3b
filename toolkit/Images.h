// Decoders for the picture formats built into the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A decoded picture: 0xAARRGGBB pixels, rows top to bottom.
struct TRasterImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t Pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

namespace toolkit {

// Each throws EInvalidGraphic with a clear message on a corrupt or truncated
// picture; none of them ends the process.
TRasterImage DecodeJpeg(std::string_view data);
TRasterImage DecodeBmp(std::string_view data);
// The first image of an icon file.
TRasterImage DecodeIco(std::string_view data);
// Every image of an icon file, in the order of its directory.
std::vector<TRasterImage> DecodeIcoImages(std::string_view data);

// Picks the decoder by the name's ending.
TRasterImage DecodePicture(const std::string& name, std::string_view data);

}  // namespace toolkit
