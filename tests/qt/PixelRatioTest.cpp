// The windows on a display of more than one pixel per logical pixel. Run at
// the ratio QT_SCALE_FACTOR sets (ctest runs these at 1.25, 1.5 and 2 too):
// the layout stays in logical pixels, adjacent panels and pictures meet
// without a seam or a gap, and pictures are drawn for the density.
#include <QWindow>
#include <cmath>

#include "ExtCtrls.h"
#include "QtDesktop.h"

namespace {

qreal RequestedRatio() {
  const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
  return factor.isEmpty() ? 1.0 : factor.toDouble();
}

void CollectFilled(TControl* control, std::vector<TControl*>& out) {
  if (dynamic_cast<TPanel*>(control) || dynamic_cast<TImage*>(control))
    if (control->Visible()) out.push_back(control);
  if (auto* w = dynamic_cast<TWinControl*>(control))
    for (TControl* child : w->Controls()) CollectFilled(child, out);
}

// Along every edge of every panel and picture of the window, wherever the
// window drawn at one pixel per logical pixel is flat for two logical pixels
// on each side, the pixels of the dense drawing next to the edge have exactly
// those two colours: no line of another colour (the window's colour showing
// through, or a blend) runs between them. Returns how many points it checked.
int ExpectNoSeams(TForm* form) {
  QWidget* window = WidgetOf(form);
  const qreal s = window->devicePixelRatioF();
  const QImage dense = window->grab().toImage();
  QImage plain(window->size(), QImage::Format_ARGB32);
  plain.setDevicePixelRatio(1);
  window->render(&plain);
  EXPECT_EQ(dense.size(), QSize(std::lround(window->width() * s), std::lround(window->height() * s)));

  std::vector<TControl*> controls;
  for (TControl* child : form->Controls()) CollectFilled(child, controls);
  const QRect inside_window = plain.rect();
  int checked = 0;
  for (TControl* c : controls) {
    const QRect r = OnForm(c);
    struct Side {
      bool vertical;   // a vertical edge, crossed along x
      int edge;        // the logical coordinate of the boundary
      int inward;      // +1 when the control lies on the greater side
    };
    const Side sides[] = {{true, r.left(), +1}, {true, r.right() + 1, -1}, {false, r.top(), +1},
                          {false, r.bottom() + 1, -1}};
    for (const Side& side : sides) {
      const int from = side.vertical ? r.top() : r.left();
      const int to = side.vertical ? r.bottom() : r.right();
      for (int t = from + 3; t <= to - 3; t += 5) {
        auto logical = [&](int across) { return side.vertical ? QPoint(across, t) : QPoint(t, across); };
        // Logical pixels across the edge: two inside, two outside.
        const int in1 = side.inward > 0 ? side.edge : side.edge - 1;
        const int out1 = in1 - side.inward;
        const QPoint in[2] = {logical(in1), logical(in1 + side.inward)};
        const QPoint out[2] = {logical(out1), logical(out1 - side.inward)};
        bool flat = true;
        for (const QPoint* pair : {in, out})
          for (const QPoint& p : {pair[0], pair[1]})
            for (int d = -1; d <= 1 && flat; ++d) {
              const QPoint q = p + (side.vertical ? QPoint(0, d) : QPoint(d, 0));
              flat = inside_window.contains(q) && plain.pixel(q) == plain.pixel(pair[0]);
            }
        if (!flat) continue;
        const QRgb want_in = plain.pixel(in[0]);
        const QRgb want_out = plain.pixel(out[0]);
        // Device pixels wholly on each side of the boundary, and the one it
        // may cross.
        const double e = side.edge * s;
        const int high = static_cast<int>(std::ceil(e));
        const int low = static_cast<int>(std::floor(e)) - 1;
        const int straddling = e == std::floor(e) ? -1 : static_cast<int>(std::floor(e));
        const int inside_px = side.inward > 0 ? high : low;
        const int outside_px = side.inward > 0 ? low : high;
        const int along = static_cast<int>(std::floor((t + 0.5) * s));
        auto device = [&](int across) {
          return dense.pixel(side.vertical ? QPoint(across, along) : QPoint(along, across));
        };
        auto name = [&](QRgb c) {
          return QString::asprintf("(%d,%d,%d)", qRed(c), qGreen(c), qBlue(c)).toStdString();
        };
        const std::string where = c->Name() + " edge at " + std::to_string(side.edge) +
                                  (side.vertical ? " (x)" : " (y)") + ", along " + std::to_string(t);
        EXPECT_EQ(name(device(inside_px)), name(want_in)) << where << ": inside";
        EXPECT_EQ(name(device(outside_px)), name(want_out)) << where << ": outside";
        if (straddling >= 0) {
          const QRgb got = device(straddling);
          EXPECT_TRUE(got == want_in || got == want_out)
              << where << ": the pixel on the boundary is " << name(got) << ", neither " << name(want_in) << " nor "
              << name(want_out);
        }
        ++checked;
        if (::testing::Test::HasFailure()) return checked;
      }
    }
  }
  return checked;
}

TEST(QtPixelRatio, PanelsAndPicturesMeetWithoutSeams) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] {
        ASSERT_DOUBLE_EQ(WidgetOf(Form2)->devicePixelRatioF(), RequestedRatio());
        // The layout is in logical pixels, whatever the density.
        EXPECT_EQ(WidgetOf(Form2)->size(), QSize(Form2->ClientWidth(), Form2->ClientHeight()));
        EXPECT_GT(ExpectNoSeams(Form2), 100);
      })
      .Do([] { Click(Form2->SpeedButton10); })
      .WaitUntil("the exercise screen shows", [] { return Shown(Form1); })
      .Do([] { EXPECT_GT(ExpectNoSeams(Form1), 100); })
      .Do([] { Click(Form1->SpeedButton1); })
      .WaitUntil("the launcher is back", [] { return WidgetOf(Form2)->isEnabled(); })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

// At a whole ratio every pixel of a picture comes from the drawing made for
// that density: at 2, detail at each physical pixel, not 2 x 2 blocks.
TEST(QtPixelRatio, PicturesAreDrawnForTheDensity) {
  Script script;
  script.WaitUntil("the launcher shows", [] { return Shown(Form2); })
      .Do([] {
        const qreal s = WidgetOf(Form2)->devicePixelRatioF();
        if (s != 1.0 && s != 2.0) return;
        const QImage dense = WidgetOf(Form2)->grab().toImage();
        int pictures = 0;
        // Pixels that differ from the drawing for this density, and from the
        // plain drawing with each pixel repeated s x s times.
        long from_dense = 0, from_repeated = 0, total = 0;
        for (TControl* c : Form2->Controls()) {
          auto* image = dynamic_cast<TImage*>(c);
          if (!image || image->Picture().Empty()) continue;
          const auto& plain = image->Picture().Image();
          const auto& drawn = s == 2.0 ? image->Picture().Image2x() : plain;
          ASSERT_NE(drawn, nullptr) << image->Name() << " has no drawing for ratio " << s;
          const QRect r = OnForm(image);
          const int w = std::min<int>(drawn->width, std::lround(r.width() * s));
          const int h = std::min<int>(drawn->height, std::lround(r.height() * s));
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
              const QRgb got = dense.pixel(std::lround(r.x() * s) + x, std::lround(r.y() * s) + y) & 0xFFFFFF;
              from_dense += got != (drawn->Pixel(x, y) & 0xFFFFFF);
              from_repeated += got != (plain->Pixel(static_cast<int>(x / s), static_cast<int>(y / s)) & 0xFFFFFF);
            }
          total += static_cast<long>(w) * h;
          ++pictures;
        }
        // Only the buttons' captions and edges over the pictures differ.
        EXPECT_LT(from_dense, total / 50) << from_dense << " of " << total;
        if (s == 2.0) {
          EXPECT_GT(from_repeated, 5 * from_dense) << "the pictures are not drawn for the density";
        }
        EXPECT_EQ(pictures, 9);
      })
      .Do([] { CloseWindow(Form2); });
  EXPECT_EQ(script.Run(), 0);
}

}  // namespace
