/*
 * Turns the bytes of JPEG, BMP and ICO pictures into TRasterImage pixels, one 32-bit value each
 * with alpha in the top byte. DecodePicture picks the decoder by the ending of the name. Bitmaps
 * and icons meet in DecodeDib, which reads its fields through the bounds-checked ReadLE, while
 * JPEG data goes to the separate pictures decoder. Data rejected here is reported as
 * EInvalidGraphic, which TPicture::Image2x relies on to fall back to the normal density.
 */
#include "Images.h"

#include <cstring>
#include <utility>

#include "JpegDecoder.h"
#include "SysUtils.h"

namespace toolkit {
namespace {

using pictures::kMaxPixels;
using pictures::kMaxSide;

// Builds the value from the last byte down, so the first byte ends up lowest: 28 00 00 00 (hex)
// gives 40. At most 4 bytes fit the result.
std::uint32_t ReadLE(std::string_view data, std::size_t at, int bytes) {
  if (at + bytes > data.size()) throw EInvalidGraphic("Bitmap image is not valid: truncated");
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
  return v;
}

// Decodes a device-independent bitmap body: the info header at `at`, the
// pixels after the header and palette (or at `pixels_at` when given). Icons
// store twice the height (image and mask).
TRasterImage DecodeDib(std::string_view data, std::size_t at, std::size_t pixels_at, bool icon) {
  const std::uint32_t header_size = ReadLE(data, at, 4);
  // The fields read below all lie within the first 40 bytes of the header.
  if (header_size < 40) throw EInvalidGraphic("Bitmap image is not valid: unsupported header");
  const std::int64_t width = static_cast<std::int32_t>(ReadLE(data, at + 4, 4));
  std::int64_t height = static_cast<std::int32_t>(ReadLE(data, at + 8, 4));
  const std::uint32_t bits = ReadLE(data, at + 14, 2);
  const std::uint32_t compression = ReadLE(data, at + 16, 4);
  std::uint32_t colours = ReadLE(data, at + 32, 4);
  if (compression != 0) throw EInvalidGraphic("Bitmap image is not valid: compressed bitmaps are not supported");
  if (bits != 4 && bits != 8 && bits != 24 && bits != 32)
    throw EInvalidGraphic("Bitmap image is not valid: unsupported colour depth");
  // The sign of the height tells the row order, so it is noted before the height is made positive.
  bool bottom_up = height > 0;
  if (icon) height /= 2;
  if (height < 0) height = -height;
  // The size is checked before the pixel buffer is allocated, so a bad header cannot ask for a
  // huge one. The 64-bit product of two 32-bit values cannot overflow.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
      static_cast<unsigned long long>(width * height) > kMaxPixels)
    throw EInvalidGraphic("Bitmap image is not valid: bad size");
  // A count of zero means a full palette: 16 entries at 4 bits, 256 at 8.
  if (bits <= 8 && colours == 0) colours = 1u << bits;
  if (colours > 256) throw EInvalidGraphic("Bitmap image is not valid: bad palette");
  const std::size_t palette_at = at + header_size;
  std::vector<std::uint32_t> palette(bits <= 8 ? colours : 0);
  // Entries are stored blue, green, red and an unused byte, which is replaced by full opacity.
  for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = 0xFF000000u | (ReadLE(data, palette_at + 4 * i, 4) & 0xFFFFFF);
  if (pixels_at == 0) pixels_at = palette_at + 4 * palette.size();
  // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes, stored as 16.
  const std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  if (pixels_at + stride * height > data.size()) throw EInvalidGraphic("Bitmap image is not valid: truncated");
  TRasterImage img;
  img.width = static_cast<int>(width);
  img.height = static_cast<int>(height);
  img.pixels.resize(static_cast<std::size_t>(width * height));
  for (int row = 0; row < img.height; ++row) {
    const int y = bottom_up ? img.height - 1 - row : row;
    const auto* src = reinterpret_cast<const unsigned char*>(data.data() + pixels_at + stride * row);
    for (int x = 0; x < img.width; ++x) {
      std::uint32_t px = 0;
      switch (bits) {
        case 4: {
          const unsigned idx = (x % 2 == 0) ? (src[x / 2] >> 4) : (src[x / 2] & 0x0F);
          if (idx >= palette.size()) throw EInvalidGraphic("Bitmap image is not valid: bad palette index");
          px = palette[idx];
          break;
        }
        case 8:
          if (src[x] >= palette.size()) throw EInvalidGraphic("Bitmap image is not valid: bad palette index");
          px = palette[src[x]];
          break;
        case 24:
          px = 0xFF000000u | (std::uint32_t{src[3 * x + 2]} << 16) | (std::uint32_t{src[3 * x + 1]} << 8) | src[3 * x];
          break;
        default:
          px = (std::uint32_t{src[4 * x + 3]} << 24) | (std::uint32_t{src[4 * x + 2]} << 16) |
               (std::uint32_t{src[4 * x + 1]} << 8) | src[4 * x];
          // The fourth byte counts as alpha in icons only. In a plain bitmap it is often zero,
          // which would make the whole picture transparent.
          if (!icon) px |= 0xFF000000u;
          break;
      }
      img.pixels[static_cast<std::size_t>(y) * img.width + x] = px;
    }
  }
  // A 32-bit icon already carries its alpha, so its mask is not consulted.
  if (icon && bits != 32) {
    // The AND mask follows the colour bits: a set bit is a transparent pixel.
    const std::size_t mask_at = pixels_at + stride * height;
    const std::size_t mask_stride = ((static_cast<std::size_t>(width) + 31) / 32) * 4;
    if (mask_at + mask_stride * height > data.size()) throw EInvalidGraphic("Icon image is not valid: truncated mask");
    for (int row = 0; row < img.height; ++row) {
      const int y = img.height - 1 - row;
      const auto* src = reinterpret_cast<const unsigned char*>(data.data() + mask_at + mask_stride * row);
      // The leftmost pixel is the highest bit: x = 10 tests 0x20 in byte 1. Only the alpha is
      // cleared; the colour stays.
      for (int x = 0; x < img.width; ++x)
        if (src[x / 8] & (0x80 >> (x % 8))) img.pixels[static_cast<std::size_t>(y) * img.width + x] &= 0x00FFFFFFu;
    }
  }
  return img;
}

// The number of images an icon file's directory lists.
std::size_t IcoImageCount(std::string_view data) {
  if (ReadLE(data, 0, 2) != 0 || ReadLE(data, 2, 2) != 1 || ReadLE(data, 4, 2) == 0)
    throw EInvalidGraphic("Icon image is not valid: not an icon file");
  return ReadLE(data, 4, 2);
}

// The image of directory entry `index` (below IcoImageCount), read from the
// bytes the entry names.
TRasterImage DecodeIcoImage(std::string_view data, std::size_t index) {
  // A 6-byte header precedes the 16-byte entries, so entry 1 starts at byte 22.
  const std::size_t entry = 6 + 16 * index;
  const std::uint32_t size = ReadLE(data, entry + 8, 4);
  const std::uint32_t offset = ReadLE(data, entry + 12, 4);
  // Testing the offset first keeps the subtraction from wrapping, and subtracting avoids a 32-bit
  // overflow of offset + size.
  if (offset >= data.size() || size > data.size() - offset) throw EInvalidGraphic("Icon image is not valid: truncated");
  // The view keeps the start of the file, so offsets still hold, but ends with this entry, so a
  // read past the entry counts as truncated.
  return DecodeDib(data.substr(0, offset + size), offset, 0, true);
}

bool EndsWith(const std::string& s, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  // The length test comes first because the unsigned subtraction would wrap for a short name.
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

}  // namespace

TRasterImage DecodeJpeg(std::string_view data) {
  if (data.empty()) throw EInvalidGraphic("JPEG error: empty picture");
  pictures::DecodedPixels decoded;
  std::string reason;
  if (!pictures::DecodeJpegData(data, decoded, reason)) throw EInvalidGraphic("JPEG error: " + reason);
  TRasterImage img;
  img.width = decoded.width;
  img.height = decoded.height;
  img.pixels = std::move(decoded.pixels);
  return img;
}

TRasterImage DecodeBmp(std::string_view data) {
  if (data.size() < 14 || data[0] != 'B' || data[1] != 'M') throw EInvalidGraphic("Bitmap image is not valid: not a bitmap file");
  // The info header follows the 14-byte file header, whose field at byte 10 gives the start of the
  // pixels. Zero there means right after the palette.
  return DecodeDib(data, 14, ReadLE(data, 10, 4), false);
}

// Decodes the first directory entry only, whatever sizes the others have.
TRasterImage DecodeIco(std::string_view data) {
  IcoImageCount(data);  // throws on a file that is no icon
  return DecodeIcoImage(data, 0);
}

std::vector<TRasterImage> DecodeIcoImages(std::string_view data) {
  const std::size_t count = IcoImageCount(data);
  std::vector<TRasterImage> images;
  // Every entry may point at the same large bitmap: the budget is for the
  // whole file, not for each image.
  unsigned long long pixels = 0;
  for (std::size_t i = 0; i < count; ++i) {
    images.push_back(DecodeIcoImage(data, i));
    pixels += images.back().pixels.size();
    // Checked after each image, so decoding stops at the first one that exceeds the budget.
    if (pixels > kMaxPixels) throw EInvalidGraphic("Icon image is not valid: too many pixels");
  }
  return images;
}

// The comparison is case-sensitive and the content is not consulted: "a.JPG" is refused.
TRasterImage DecodePicture(const std::string& name, std::string_view data) {
  if (EndsWith(name, ".jpg") || EndsWith(name, ".jpeg")) return DecodeJpeg(data);
  if (EndsWith(name, ".bmp")) return DecodeBmp(data);
  if (EndsWith(name, ".ico")) return DecodeIco(data);
  throw EInvalidGraphic("Unknown picture file extension (" + name + ")");
}

}  // namespace toolkit
