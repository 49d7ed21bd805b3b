// The picture decoders: the program's own pictures decode to their sizes, and
// damaged ones raise a clear exception instead of ending the process.
#include <gtest/gtest.h>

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
      {"not a JPEG", toolkit::DecodeJpeg, "GIF89a", "JPEG error: "},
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
