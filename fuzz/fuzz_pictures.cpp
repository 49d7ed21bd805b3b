// Feeds arbitrary bytes to the picture decoders: each must decode or throw
// EInvalidGraphic, never crash or end the process.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Images.h"
#include "SysUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (auto decode : {toolkit::DecodeJpeg, toolkit::DecodeBmp, toolkit::DecodeIco}) {
    try {
      const TRasterImage image = decode(bytes);
      if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) __builtin_trap();
    } catch (const EInvalidGraphic&) {
    }
  }
  std::vector<TRasterImage> images;
  try {
    images = toolkit::DecodeIcoImages(bytes);
  } catch (const EInvalidGraphic&) {
    return 0;
  }
  for (const TRasterImage& image : images)
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) __builtin_trap();
  // The first of all the images is the one the single-image decoder gives
  // (which must not throw now).
  if (images.empty() || toolkit::DecodeIco(bytes).pixels != images.front().pixels) __builtin_trap();
  return 0;
}
