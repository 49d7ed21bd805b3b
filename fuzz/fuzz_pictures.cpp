// Feeds arbitrary bytes to the picture decoders: each must decode or throw
// EInvalidGraphic, never crash or end the process.
#include <cstddef>
#include <cstdint>
#include <string_view>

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
  return 0;
}
