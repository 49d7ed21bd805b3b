// The picture decoders: the program's own pictures decode to their sizes, and
// damaged ones raise a clear exception instead of ending the process.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Graphics.h"
#include "Images.h"
#include "Resources.h"
#include "SysUtils.h"

TEST(Pictures, BuiltInPicturesDecodeToTheirSizes) {
  const struct {
    const char* name;
    int width, height;
  } pictures[] = {{"pictures/right_strip.jpg", 47, 555},     {"pictures/header_strip.jpg", 800, 45},
                  {"pictures/corner_sign.jpg", 66, 110},     {"pictures/left_column_logo.jpg", 131, 301},
                  {"pictures/bottom_band.jpg", 687, 29},     {"pictures/bottom_line.jpg", 687, 4},
                  {"pictures/divider.jpg", 15, 522},         {"pictures/text_panel.jpg", 541, 77},
                  {"pictures/left_column_top.jpg", 131, 221}, {"pictures/exercise_title.bmp", 297, 27},
                  {"icon/mainicon.ico", 32, 32}};
  for (const auto& p : pictures) {
    const TRasterImage image = toolkit::DecodePicture(p.name, toolkit::ResourceData(p.name));
    EXPECT_EQ(image.width, p.width) << p.name;
    EXPECT_EQ(image.height, p.height) << p.name;
  }
  // The title label lies on the header strip's flat darker shade.
  const TRasterImage header = toolkit::DecodeJpeg(toolkit::ResourceData("pictures/header_strip.jpg"));
  for (int x : {44, 100, 200}) {
    const std::uint32_t px = header.Pixel(x, 15);
    EXPECT_NEAR(static_cast<int>((px >> 16) & 0xFF), 63, 2) << x;
    EXPECT_NEAR(static_cast<int>((px >> 8) & 0xFF), 59, 2) << x;
    EXPECT_NEAR(static_cast<int>(px & 0xFF), 56, 2) << x;
  }
}

namespace {

// `jpeg` with its frame header claiming `width` x `height`; the coded data
// stays as it was.
std::string JpegClaimingSize(std::string jpeg, unsigned width, unsigned height) {
  std::size_t at = 2;
  for (;;) {
    const unsigned marker = static_cast<unsigned char>(jpeg.at(at + 1));
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) break;
    at += 2 + (static_cast<unsigned char>(jpeg.at(at + 2)) << 8) + static_cast<unsigned char>(jpeg.at(at + 3));
  }
  jpeg.at(at + 5) = static_cast<char>(height >> 8);
  jpeg.at(at + 6) = static_cast<char>(height & 0xFF);
  jpeg.at(at + 7) = static_cast<char>(width >> 8);
  jpeg.at(at + 8) = static_cast<char>(width & 0xFF);
  return jpeg;
}

}  // namespace

TEST(Pictures, DamagedPicturesRaiseAClearException) {
  const std::string jpeg(toolkit::ResourceData("pictures/header_strip.jpg"));
  const std::string bmp(toolkit::ResourceData("pictures/exercise_title.bmp"));
  const std::string ico(toolkit::ResourceData("icon/mainicon.ico"));
  std::string corrupt_jpeg = jpeg;
  for (std::size_t i = 2; i < 200 && i < corrupt_jpeg.size(); ++i) corrupt_jpeg[i] = '\x5A';
  std::string huge_bmp = bmp;
  huge_bmp[18] = '\xFF';  // width far beyond any picture of the program
  huge_bmp[19] = '\xFF';
  const struct {
    const char* name;
    TRasterImage (*decode)(std::string_view);
    std::string data;
    const char* starts;
  } cases[] = {
      {"empty JPEG", toolkit::DecodeJpeg, "", "JPEG error: "},
      {"JPEG cut after its header", toolkit::DecodeJpeg, jpeg.substr(0, 300), "JPEG error: "},
      {"JPEG cut in half", toolkit::DecodeJpeg, jpeg.substr(0, jpeg.size() / 2), "JPEG error: "},
      {"JPEG with a damaged header", toolkit::DecodeJpeg, corrupt_jpeg, "JPEG error: "},
      // All the picture's data is there, only its end-of-image marker is not.
      {"JPEG without its end marker", toolkit::DecodeJpeg, jpeg.substr(0, jpeg.size() - 2), "JPEG error: "},
      {"not a JPEG", toolkit::DecodeJpeg, "GIF89a", "JPEG error: "},
      // A decoder that recognises formats by their content must still take only JPEG.
      {"a bitmap given as JPEG", toolkit::DecodeJpeg, bmp, "JPEG error: "},
      {"bitmap cut in half", toolkit::DecodeBmp, bmp.substr(0, bmp.size() / 2), "Bitmap image is not valid"},
      {"bitmap of absurd size", toolkit::DecodeBmp, huge_bmp, "Bitmap image is not valid"},
      {"not a bitmap", toolkit::DecodeBmp, "PK", "Bitmap image is not valid"},
      {"icon cut short", toolkit::DecodeIco, ico.substr(0, 100), "Icon image is not valid"},
  };
  for (const auto& c : cases) {
    try {
      c.decode(c.data);
      ADD_FAILURE() << c.name << ": decoded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message().rfind(c.starts, 0), 0u) << c.name << ": " << e.Message();
      EXPECT_GT(e.Message().size(), std::string(c.starts).size()) << c.name;
    }
  }
}

// A size beyond the limits is refused for itself, before any pixel is
// decoded, whatever the data that follows.
TEST(Pictures, JpegClaimingASizeBeyondTheLimitsIsRefused) {
  const std::string jpeg(toolkit::ResourceData("pictures/header_strip.jpg"));
  const struct {
    const char* name;
    unsigned width, height;
  } sizes[] = {{"one column too wide", 8193, 45}, {"one row too tall", 800, 8193}, {"too many pixels", 4097, 4097}};
  for (const auto& s : sizes) {
    try {
      toolkit::DecodeJpeg(JpegClaimingSize(jpeg, s.width, s.height));
      ADD_FAILURE() << s.name << ": decoded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), "JPEG error: picture too large") << s.name;
    }
  }
}

namespace {

std::string LittleEndian(std::uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

std::uint32_t ReadLittleEndian(const std::string& data, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(data.at(at + i));
  return value;
}

// An icon file of `count` directory entries that all name one black 4-bit
// bitmap of `width` x `height`, stored once after the directory.
std::string IconFileSharingOneBitmap(int count, std::uint32_t width, std::uint32_t height) {
  const std::uint32_t pixel_bytes = (width * 4 + 31) / 32 * 4 * height;
  const std::uint32_t mask_bytes = (width + 31) / 32 * 4 * height;
  std::string bitmap = LittleEndian(40, 4) + LittleEndian(width, 4) + LittleEndian(2 * height, 4) +
                       LittleEndian(1, 2) + LittleEndian(4, 2) + std::string(24, '\0');
  bitmap += std::string(16 * 4 + pixel_bytes + mask_bytes, '\0');
  std::string file = LittleEndian(0, 2) + LittleEndian(1, 2) + LittleEndian(count, 2);
  const std::uint32_t offset = 6 + 16 * count;
  for (int i = 0; i < count; ++i)
    file += std::string(8, '\0') + LittleEndian(static_cast<std::uint32_t>(bitmap.size()), 4) + LittleEndian(offset, 4);
  return file + bitmap;
}

}  // namespace

// The window icon's other sizes come from one file of many images.
TEST(Pictures, EveryImageOfAnIconFileDecodesInItsOrder) {
  const std::string window_sizes(toolkit::ResourceData("icon/window_sizes.ico"));
  const struct {
    const char* name;
    std::string data;
    std::vector<std::pair<int, int>> sizes;
  } files[] = {
      {"the program's icon", std::string(toolkit::ResourceData("icon/mainicon.ico")), {{32, 32}}},
      {"the window icon's other sizes", window_sizes, {{16, 16}, {22, 22}, {24, 24}, {48, 48}, {64, 64}, {128, 128}}},
      {"three entries naming one bitmap", IconFileSharingOneBitmap(3, 5, 3), {{5, 3}, {5, 3}, {5, 3}}},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const std::vector<TRasterImage> images = toolkit::DecodeIcoImages(f.data);
    std::vector<std::pair<int, int>> got;
    for (const TRasterImage& image : images) got.emplace_back(image.width, image.height);
    ASSERT_EQ(got, f.sizes);
    // The single-image decoder still gives the first.
    EXPECT_EQ(toolkit::DecodeIco(f.data).pixels, images.front().pixels);
  }

  // Every size shows the design the right way up in its own colours: the
  // black hole near the top of the red bar, the bar red at its foot, all of
  // it opaque.
  for (const TRasterImage& image : toolkit::DecodeIcoImages(window_sizes)) {
    SCOPED_TRACE(image.width);
    // At a point of the design's 32 x 32 grid.
    const auto at = [&](int x, int y) { return image.Pixel(x * image.width / 32, y * image.height / 32); };
    EXPECT_EQ(at(13, 7), 0xFF000000u);
    EXPECT_EQ(at(13, 31), 0xFFFF0000u);
    for (const std::uint32_t pixel : image.pixels) ASSERT_EQ(pixel >> 24, 0xFFu);
  }
}

TEST(Pictures, DamagedIconFilesRaiseAClearException) {
  const std::string window_sizes(toolkit::ResourceData("icon/window_sizes.ico"));
  std::string one_more_listed = window_sizes;
  one_more_listed[4] = 7;
  std::string fourth_past_the_end = window_sizes;
  fourth_past_the_end.replace(6 + 16 * 3 + 12, 4, LittleEndian(0xFFFFFFF0u, 4));
  std::string third_of_no_depth = window_sizes;
  third_of_no_depth.replace(ReadLittleEndian(window_sizes, 6 + 16 * 2 + 12) + 14, 2, LittleEndian(7, 2));
  std::string cursor = window_sizes;
  cursor[2] = 2;
  const struct {
    const char* name;
    std::string data;
    const char* says;
  } cases[] = {
      {"not an icon", "PK\x03\x04", "not an icon file"},
      {"a cursor", cursor, "not an icon file"},
      {"no images", LittleEndian(0, 2) + LittleEndian(1, 2) + LittleEndian(0, 2), "not an icon file"},
      {"the last image cut short", window_sizes.substr(0, window_sizes.size() - 100), "truncated"},
      {"the directory cut short", window_sizes.substr(0, 40), "truncated"},
      {"one more image listed than the directory holds", one_more_listed, "truncated"},
      {"the fourth image past the end", fourth_past_the_end, "truncated"},
      {"the third image of no colour depth", third_of_no_depth, "unsupported colour depth"},
      // 2.5 MB of bitmap, but 4096 x 1024 pixels five times over.
      {"every entry naming one large bitmap", IconFileSharingOneBitmap(5, 4096, 1024), "too many pixels"},
  };
  for (const auto& c : cases) {
    try {
      toolkit::DecodeIcoImages(c.data);
      ADD_FAILURE() << c.name << ": decoded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_NE(e.Message().find(" image is not valid: "), std::string::npos) << c.name << ": " << e.Message();
      EXPECT_NE(e.Message().find(c.says), std::string::npos) << c.name << ": " << e.Message();
    }
  }
}

// Each built-in drawing for double-density displays decodes and is exactly
// twice its picture; a picture without one has none.
TEST(Pictures, EveryDoubleDensityDrawingIsTwiceItsPicture) {
  int drawings = 0;
  for (const std::string& name : toolkit::ResourceNames()) {
    const std::size_t at = name.find("@2x");
    if (at == std::string::npos) continue;
    ++drawings;
    TPicture picture;
    picture.LoadFromResource(name.substr(0, at) + name.substr(at + 3));
    const std::shared_ptr<const TRasterImage> dense = picture.Image2x();
    ASSERT_NE(dense, nullptr) << name;
    EXPECT_EQ(dense->width, 2 * picture.Width()) << name;
    EXPECT_EQ(dense->height, 2 * picture.Height()) << name;
  }
  EXPECT_EQ(drawings, 10);
  TPicture icon;
  icon.LoadFromResource("icon/mainicon.ico");
  EXPECT_EQ(icon.Image2x(), nullptr);
}
