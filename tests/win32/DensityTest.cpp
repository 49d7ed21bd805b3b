// The windows on a display of twice the density (run with the system at
// 192 pixels per inch): the layouts keep their size in the class library's
// pixels, and pictures come from the artwork drawn for that density.
#include "ExtCtrls.h"
#include "Win32Desktop.h"

namespace {

class Win32Density : public ::testing::Test {
 protected:
  void SetUp() override {
    if (GetDpiForSystem() != 192) GTEST_SKIP() << "the display is not at 200 %";
  }
};

TEST_F(Win32Density, TheScreenIsMeasuredInLayoutPixelsAndPicturesAreDrawnForTheDensity) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] {
        EXPECT_EQ(Screen->Width(), GetSystemMetrics(SM_CXSCREEN) / 2);
        EXPECT_EQ(Screen->Height(), GetSystemMetrics(SM_CYSCREEN) / 2);
        HWND window = WindowOf(Form2);
        EXPECT_EQ(GetDpiForWindow(window), 192u);
        const Screenshot shot(window);
        // The strip right of the text, which nothing covers, pixel for pixel
        // from its double-density drawing.
        const TImage* header = Form2->Image1;
        const auto dense = header->Picture().Image2x();
        ASSERT_NE(dense, nullptr);
        const RECT area = ClientRectOf(header);
        int differing = 0;
        for (int y = 0; y < dense->height; y += 7)
          for (int x = 4; x < dense->width; x += 13)  // its left column lies under the picture beside it
            if (shot.At(area.left + x, area.top + y) != (dense->Pixel(x, y) & 0x00FFFFFFu)) ++differing;
        EXPECT_EQ(differing, 0);
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

}  // namespace
