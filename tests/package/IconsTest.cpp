// The desktop's icons are renderings of the program's own 32 x 32 icon: at
// every size, and drawn from the SVG, they show the same picture in the same
// colours.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <QTransform>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "Images.h"
#include "Resources.h"

namespace {

constexpr int kSizes[] = {ZORVELA_ICON_SIZES};

QImage ProgramIcon() {
  const TRasterImage icon = toolkit::DecodeIco(toolkit::ResourceData("icon/mainicon.ico"));
  QImage image(icon.width, icon.height, QImage::Format_ARGB32);
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x) image.setPixel(x, y, icon.Pixel(x, y));
  return image;
}

QImage DesktopIcon(int size) {
  return QImage(QString::fromUtf8(ZORVELA_DESKTOP_ICONS "/%1x%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
}

QByteArray SvgFile() {
  QFile file(QString::fromUtf8(ZORVELA_DESKTOP_ICONS "/scalable.svg"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QImage RenderSvg(const QByteArray& svg, int size) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) return {};
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

// Smooth scaling down averages areas: what an eye sees of a picture at the
// smaller size.
QImage Scaled(const QImage& image, int size) {
  return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int ColourDistance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

QRgb Nearest(QRgb colour, const std::vector<QRgb>& palette) {
  return *std::min_element(palette.begin(), palette.end(), [colour](QRgb a, QRgb b) {
    return ColourDistance(colour, a) < ColourDistance(colour, b);
  });
}

// Every pixel turned into the nearest of the icon's colours, so that
// antialiased edges count as one side or the other.
QImage Quantized(QImage image, const std::vector<QRgb>& palette) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, Nearest(image.pixel(x, y), palette));
  return image;
}

// The icon's colours, most frequent first, as they rank in a picture.
std::vector<QRgb> ColourRanking(const QImage& image, std::vector<QRgb> palette) {
  std::map<QRgb, int> count;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++count[Nearest(image.pixel(x, y), palette)];
  std::stable_sort(palette.begin(), palette.end(), [&](QRgb a, QRgb b) { return count[a] > count[b]; });
  return palette;
}

// How far each pixel of one picture is from the closest colour within one
// pixel of the same place in the other, both ways, per channel (0 to 1): an
// edge moved onto a whole pixel costs nothing, a moved or missing part a lot.
double ShapeDifference(const QImage& a, const QImage& b) {
  auto one_way = [](const QImage& u, const QImage& v) {
    double sum = 0;
    for (int y = 0; y < u.height(); ++y)
      for (int x = 0; x < u.width(); ++x) {
        int best = 3 * 255;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            best = std::min(best, ColourDistance(u.pixel(x, y), v.pixel(std::clamp(x + dx, 0, v.width() - 1),
                                                                         std::clamp(y + dy, 0, v.height() - 1))));
        sum += best;
      }
    return sum / (3.0 * 255.0 * u.width() * u.height());
  };
  return std::max(one_way(a, b), one_way(b, a));
}

// The renderings come out at 0 and with their mean colour within 4 of the
// icon's; one pixel in a thousand the wrong colour is about 0.0003. A part of
// the picture moved by a sixteenth or missing costs at least 0.01 at 32 x 32.
constexpr double kMaxShapeDifference = 0.005;
constexpr int kMaxColourGap = 6;

::testing::AssertionResult LooksLikeTheIcon(const QImage& icon, const QImage& rendering) {
  std::vector<QRgb> palette;
  for (int y = 0; y < icon.height(); ++y)
    for (int x = 0; x < icon.width(); ++x)
      if (std::find(palette.begin(), palette.end(), icon.pixel(x, y)) == palette.end()) palette.push_back(icon.pixel(x, y));

  // At the smaller of the two sizes: a small rendering cannot show all of the
  // icon's pixels, a large one is looked at as the icon's pixels.
  const int detail = std::min(icon.width(), rendering.width());
  const QImage a = Scaled(icon, detail), b = Scaled(rendering, detail);
  const double shape = ShapeDifference(Quantized(a, palette), Quantized(b, palette));

  const QRgb mean_a = Scaled(icon, 1).pixel(0, 0), mean_b = Scaled(rendering, 1).pixel(0, 0);
  const int colour_gap = std::max({std::abs(qRed(mean_a) - qRed(mean_b)), std::abs(qGreen(mean_a) - qGreen(mean_b)),
                                   std::abs(qBlue(mean_a) - qBlue(mean_b))});
  const bool same_ranking = ColourRanking(a, palette) == ColourRanking(b, palette);

  if (shape <= kMaxShapeDifference && colour_gap <= kMaxColourGap && same_ranking)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "shape difference " << shape << ", mean colour gap " << colour_gap
                                       << (same_ranking ? "" : ", its colours rank otherwise");
}

TEST(DesktopIcons, EverySizeIsTheProgramsIconAtThatSize) {
  const QImage icon = ProgramIcon();
  ASSERT_EQ(icon.size(), QSize(32, 32));
  for (const int size : kSizes) {
    SCOPED_TRACE(size);
    const QImage rendering = DesktopIcon(size);
    ASSERT_EQ(rendering.size(), QSize(size, size));
    // Opaque, as the program's icon is: a black square.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) ASSERT_EQ(qAlpha(rendering.pixel(x, y)), 255) << x << "," << y;
    EXPECT_TRUE(LooksLikeTheIcon(icon, rendering));
  }
}

// The SVG serves the sizes that have no PNG of their own; from 32 up it
// shows every pixel of the icon.
TEST(DesktopIcons, TheSvgDrawsTheProgramsIconAtAnySize) {
  const QImage icon = ProgramIcon();
  for (const int size : {32, 40, 96, 100, 512}) {
    SCOPED_TRACE(size);
    const QImage rendering = RenderSvg(SvgFile(), size);
    ASSERT_FALSE(rendering.isNull()) << "the SVG does not load";
    EXPECT_EQ(qAlpha(rendering.pixel(0, 0)), 255);
    EXPECT_EQ(qAlpha(rendering.pixel(size - 1, size - 1)), 255);
    EXPECT_TRUE(LooksLikeTheIcon(icon, rendering));
  }
}

// The comparison tells the icon from pictures that are almost it.
TEST(DesktopIcons, AnotherPictureIsToldApart) {
  const QImage icon = ProgramIcon();
  const QImage good = DesktopIcon(64);
  QImage without_letter_n = good;
  for (int y = 0; y < good.height(); ++y)
    for (int x = 0; x < good.width(); ++x)
      if (qGreen(good.pixel(x, y)) > 128) without_letter_n.setPixel(x, y, qRgb(255, 0, 0));
  const struct {
    const char* name;
    QImage picture;
  } pictures[] = {
      {"mirrored", good.mirrored(true, false)},
      {"upside down", good.mirrored(false, true)},
      {"blue for red", good.rgbSwapped()},
      {"without its letter N", without_letter_n},
      {"the 32 x 32 icon on its side", icon.transformed(QTransform().rotate(90))},
  };
  for (const auto& picture : pictures) EXPECT_FALSE(LooksLikeTheIcon(icon, picture.picture)) << picture.name;

  const QByteArray svg = SvgFile();
  const struct {
    const char* name;
    const char* from;
    const char* to;
  } edits[] = {
      {"the bar moved by a sixteenth", "<rect x=\"7\"", "<rect x=\"9\""},
      {"no hole in the bar", "cx=\"13\" cy=\"7\"", "cx=\"33\" cy=\"7\""},
      {"an O without its hole", "ZM23", "ZM123"},
  };
  for (const auto& edit : edits) {
    QByteArray changed = svg;
    changed.replace(edit.from, edit.to);
    ASSERT_NE(changed, svg) << edit.name;
    for (const int size : {32, 64, 256}) EXPECT_FALSE(LooksLikeTheIcon(icon, RenderSvg(changed, size))) << edit.name << ", " << size;
  }
}

}  // namespace
