// Draws the launcher window's artwork, the exercise title bitmap, the
// application icon and its renderings at the other window icon sizes, and
// writes them into the resources directory given on the command line; the
// icon again at the desktop's sizes and as SVG into the second directory, for
// installing; the Windows setup's side picture into the third; and the web
// app's icons into the fourth (nothing in those three is built into the
// program). The results are committed; rerun
// tools/artwork/make-artwork after changing anything here.
//
// The launcher shows the artwork as nine separate pictures that tile an
// 800 x 600 area. They are all painted on one canvas and cut out afterwards,
// so that lines, shading and the corner sign run on across the seams.

#include "image_writers.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QString>
#include <QTransform>

#include <array>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 600;

const QColor kWindow(75, 70, 66);
const QColor kDark(63, 59, 56);
const QColor kLight(149, 143, 131);
const QColor kHole(32, 30, 29);
const QColor kRed(255, 0, 0);
const QColor kWhite(255, 255, 255);

const QString kFontFamily = QStringLiteral("DejaVu Sans");

QColor mix(const QColor &from, const QColor &to, double t)
{
    auto channel = [t](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * t));
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

QFont boldFont(int pixelSize)
{
    QFont font(kFontFamily);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

// The logo letters have fixed sizes in the design; fitting the glyph outline
// into a box keeps them that size whatever the font's own metrics are.
QPainterPath letterInBox(QChar letter, const QRectF &box)
{
    QPainterPath glyph;
    glyph.addText(0, 0, boldFont(200), QString(letter));
    const QRectF bounds = glyph.boundingRect();
    QTransform toBox;
    toBox.translate(box.x(), box.y());
    toBox.scale(box.width() / bounds.width(), box.height() / bounds.height());
    toBox.translate(-bounds.x(), -bounds.y());
    return toBox.map(glyph);
}

void hLine(QPainter &p, int x0, int x1, int y, const QColor &colour)
{
    p.fillRect(QRect(QPoint(x0, y), QPoint(x1, y)), colour);
}

void vLine(QPainter &p, int x, int y0, int y1, const QColor &colour)
{
    p.fillRect(QRect(QPoint(x, y0), QPoint(x, y1)), colour);
}

// The launcher puts its title label and its buttons on the header, so apart
// from the small mark at the far left and the edge along the bottom it has to
// stay one flat colour.
void paintHeader(QPainter &p, int width)
{
    p.fillRect(0, 0, width, 45, kDark);
    hLine(p, 0, width - 1, 40, QColor(42, 39, 37));
    for (int row = 0; row < 4; ++row)
        hLine(p, 0, width - 1, 41 + row, mix(kDark, kWindow, (row + 1) / 5.0));

    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(QRectF(15, 12, 5, 5));
    p.fillRect(24, 10, 14, 10, kRed);
    p.setBrush(kHole);
    p.drawEllipse(QRectF(26, 11, 5, 5));
}

void paintLeftEdge(QPainter &p, int bottom)
{
    vLine(p, 1, 45, bottom, QColor(93, 87, 82));
    vLine(p, 2, 45, bottom, QColor(84, 79, 74));
}

void paintLeftColumn(QPainter &p)
{
    paintLeftEdge(p, 566);
    // Behind the "Старт" button.
    p.fillRect(1, 240, 131, 26, kDark);
}

void paintDivider(QPainter &p, int x, int bottom)
{
    vLine(p, x, 45, bottom, QColor(104, 98, 91));
    vLine(p, x + 1, 45, bottom, QColor(50, 47, 44));
    vLine(p, x + 2, 45, bottom, QColor(63, 59, 56));
}

// A sunken edge under the left column, the divider and the text panel, on top
// of the light line and the dark band that close the window at the bottom.
void paintBottomFrame(QPainter &p, int top, int right, int bottom)
{
    const std::array<QColor, 7> edge = {
        QColor(71, 66, 62), QColor(66, 62, 58), QColor(60, 56, 53), QColor(52, 49, 46),
        QColor(42, 39, 37), QColor(110, 105, 97), QColor(128, 123, 113),
    };
    for (std::size_t i = 0; i < edge.size(); ++i)
        hLine(p, 1, right, top + static_cast<int>(i), edge[i]);
    p.fillRect(QRect(QPoint(1, top + 7), QPoint(right, top + 10)), kLight);
    p.fillRect(QRect(QPoint(1, top + 11), QPoint(right, bottom)), kDark);
}

void paintRightStrip(QPainter &p)
{
    const QColor top(50, 48, 46);
    for (int y = 45; y < kCanvasHeight; ++y) {
        const QColor shade = mix(top, kLight, (y - 45) / double(kCanvasHeight - 1 - 45));
        hLine(p, 753, kCanvasWidth - 1, y, shade);
        vLine(p, 753, y, y, mix(shade, QColor(0, 0, 0), 0.45));
        vLine(p, 754, y, y, mix(shade, QColor(0, 0, 0), 0.2));
    }
}

void paintLogo(QPainter &p)
{
    const QRect bar(28, 478, 52, 66);
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(QRectF(10, 480, 13, 13));
    p.fillRect(bar, kRed);
    p.setBrush(kHole);
    p.drawEllipse(QRectF(bar.x() + 5, bar.y() + 4, 13, 13));

    p.setBrush(kWhite);
    p.drawPath(letterInBox(QLatin1Char('N'), QRectF(bar.x() + 9, 500, 34, 39)));
    p.drawPath(letterInBox(QLatin1Char('O'), QRectF(86, 500, 37, 39)));
}

// The disc the no-smoking sign lies on.
void paintSignBackdrop(QPainter &p, const QPointF &centre, double radius)
{
    p.setPen(QPen(QColor(96, 92, 86), 2));
    p.setBrush(QColor(201, 199, 195));
    p.drawEllipse(centre, radius, radius);
}

// A crossed-out cigarette, 36 pixels in radius around `centre`.
void paintNoSmokingSign(QPainter &p, const QPointF &centre)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(247, 246, 243));
    p.drawEllipse(centre, 36, 36);

    p.setBrush(Qt::black);
    p.drawRect(QRectF(centre.x() - 27, centre.y() + 2, 46, 9));

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap));
    // Kept short enough to stay clear of the ring.
    for (const double x : {-22.0, -15.0}) {
        QPainterPath smoke(QPointF(centre.x() + x, centre.y() - 2));
        smoke.cubicTo(centre.x() + x - 4, centre.y() - 6, centre.x() + x + 4,
                      centre.y() - 9, centre.x() + x, centre.y() - 13);
        smoke.cubicTo(centre.x() + x - 4, centre.y() - 16, centre.x() + x + 3,
                      centre.y() - 19, centre.x() + x + 1, centre.y() - 21);
        p.drawPath(smoke);
    }

    p.setPen(QPen(kRed, 7));
    p.drawEllipse(centre, 34.5, 34.5);

    QPainterPath inside;
    inside.addEllipse(centre, 33, 33);
    p.save();
    p.setClipPath(inside);
    p.setPen(QPen(kRed, 7, Qt::SolidLine, Qt::FlatCap));
    const double reach = 34.0 / std::sqrt(2.0);
    p.drawLine(centre + QPointF(-reach, -reach), centre + QPointF(reach, reach));
    p.restore();
}

// The no-smoking sign sits across the seam between the corner picture and the
// right strip, on a quarter-disc that fills the window's lower right corner.
void paintCornerSign(QPainter &p)
{
    paintSignBackdrop(p, QPointF(kCanvasWidth, kCanvasHeight), 104);
    paintNoSmokingSign(p, QPointF(754, 555));
}

// `scale` is the display density the pictures are drawn for: 1, or 2 for the
// pictures a 200 % display shows at the same logical size.
QImage paintCanvas(int scale)
{
    QImage canvas(kCanvasWidth * scale, kCanvasHeight * scale, QImage::Format_RGB32);
    canvas.fill(kWindow);
    QPainter p(&canvas);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    paintHeader(p, kCanvasWidth);
    paintLeftColumn(p);
    paintDivider(p, 139, 566);
    paintBottomFrame(p, 560, 752, kCanvasHeight - 1);
    paintRightStrip(p);
    paintLogo(p);
    paintCornerSign(p);
    return canvas;
}

// The picture at the left of the setup's welcome and finish pages, at the
// size NSIS's wizard shows it on a 96 dpi display: the launcher's colours
// and edges, its no-smoking sign, larger, and its logo, with a divider
// towards the page's text.
QImage paintSetupSidePicture()
{
    constexpr int width = 164;
    constexpr int height = 314;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kWindow);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintHeader(p, width);
    paintLeftEdge(p, height - 1);
    paintBottomFrame(p, 286, width - 4, height - 1);
    paintDivider(p, width - 3, height - 1);

    const QPointF signCentre(width / 2.0 - 1, 130);
    paintSignBackdrop(p, signCentre, 64);
    p.save();
    p.translate(signCentre);
    p.scale(1.4, 1.4);
    paintNoSmokingSign(p, QPointF(0, 0));
    p.restore();

    // The logo spans 10..123 x 478..544 on the launcher's canvas.
    p.translate(std::round((width - 3 - 113) / 2.0) - 10, 212 - 478);
    paintLogo(p);
    return image;
}

struct Piece
{
    const char *name;
    QRect place;
};

// Where the launcher puts each picture; the pieces cover the window's 800 x 600
// artwork area except the text area, which shows the plain window colour.
constexpr std::array<Piece, 9> kPieces = {{
    {"right_strip.jpg", QRect(753, 45, 47, 555)},
    {"header_strip.jpg", QRect(0, 0, 800, 45)},
    {"corner_sign.jpg", QRect(688, 490, 66, 110)},
    {"left_column_logo.jpg", QRect(1, 266, 131, 301)},
    {"bottom_band.jpg", QRect(1, 571, 687, 29)},
    {"bottom_line.jpg", QRect(1, 567, 687, 4)},
    {"divider.jpg", QRect(132, 45, 15, 522)},
    {"text_panel.jpg", QRect(147, 490, 541, 77)},
    {"left_column_top.jpg", QRect(1, 45, 131, 221)},
}};

QImage paintExerciseTitle(int scale)
{
    constexpr int width = 297;
    constexpr int height = 27;
    // The program shows only the left 161 x 25 pixels of this bitmap.
    constexpr int visibleWidth = 161;
    constexpr int left = 6;
    const QString title = QStringLiteral("Курс - Зорвела!");

    QImage image(width * scale, height * scale, QImage::Format_RGB32);
    {
        QPainter p(&image);
        const int rows = height * scale;
        for (int y = 0; y < rows; ++y)
            hLine(p, 0, width * scale - 1, y, mix(QColor(14, 14, 14), QColor(60, 60, 60), y / double(rows - 1)));
    }

    int pixelSize = 15;
    while (pixelSize > 11
           && left + QFontMetricsF(boldFont(pixelSize)).horizontalAdvance(title) > visibleWidth - 3)
        --pixelSize;

    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(boldFont(pixelSize));
    p.setPen(QColor(128, 128, 128));
    const QFontMetricsF metrics(p.font());
    // Centre the capitals in the visible 25 rows.
    const double baseline = std::round(12.5 + metrics.capHeight() / 2);
    p.drawText(QPointF(left, baseline), title);
    return image;
}

// The application icon's design, on a 32 x 32 grid. The program's own
// 16-colour icon samples it at pixel centres; the desktop icons and the SVG
// draw the very same shapes at their sizes, so the two cannot drift apart.
struct IconShape
{
    enum Kind { Box, Disc, Slant, Ring };
    Kind kind;
    // Box: left, top, right, bottom. Disc: centre x, y and radii x, y.
    // Slant: a band of horizontal half-width w around the line from (x0, y0)
    // to (x1, y1), cut off at those two heights: x0, y0, x1, y1, w.
    // Ring: the disc's four values, then the hole's radii x, y.
    std::array<double, 6> v;
    unsigned char colour;
};

constexpr int kIconGrid = 32;

// The standard 16-colour Windows palette, so that the icon looks the same in
// any viewer that snaps to it.
constexpr QRgb kIconPalette[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};
constexpr unsigned char kIconBlack = 0;
constexpr unsigned char kIconRed = 9;
constexpr unsigned char kIconWhite = 15;

// On a black square: a red dot at the upper left, a red bar the full height
// with a round black hole and a white N, and a red ring-shaped O. Later shapes
// lie on top of earlier ones.
constexpr std::array<IconShape, 7> kIconDesign = {{
    {IconShape::Disc, {3.5, 4.5, 2.6, 2.6}, kIconRed},
    {IconShape::Box, {7, 0, 19, 32}, kIconRed},
    {IconShape::Disc, {13, 7, 3.3, 3.3}, kIconBlack},
    {IconShape::Box, {9, 14, 11, 29}, kIconWhite},
    {IconShape::Box, {15, 14, 17, 29}, kIconWhite},
    {IconShape::Slant, {9.25, 14, 16.75, 29, 1.0}, kIconWhite},
    {IconShape::Ring, {26, 21.5, 6, 8.5, 3.0, 5.4}, kIconRed},
}};

bool inEllipse(double x, double y, double cx, double cy, double rx, double ry)
{
    const double dx = (x - cx) / rx;
    const double dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

bool contains(const IconShape &shape, double x, double y)
{
    const auto &v = shape.v;
    switch (shape.kind) {
    case IconShape::Box:
        return x >= v[0] && x <= v[2] && y >= v[1] && y <= v[3];
    case IconShape::Disc:
        return inEllipse(x, y, v[0], v[1], v[2], v[3]);
    case IconShape::Slant:
        return y >= v[1] && y <= v[3]
               && std::fabs(x - (v[0] + (y - v[1]) * (v[2] - v[0]) / (v[3] - v[1]))) <= v[4];
    case IconShape::Ring:
        return inEllipse(x, y, v[0], v[1], v[2], v[3]) && !inEllipse(x, y, v[0], v[1], v[4], v[5]);
    }
    return false;
}

struct Icon
{
    static constexpr int size = kIconGrid;
    std::array<unsigned char, size * size> indices{};
    std::array<bool, size * size> opaque{};
};

// Sampled pixel by pixel: at 32 x 32 with 16 colours, antialiased shapes
// would only turn into stray palette colours.
Icon drawIcon()
{
    Icon icon;
    icon.opaque.fill(true);
    icon.indices.fill(kIconBlack);
    for (int y = 0; y < Icon::size; ++y)
        for (int x = 0; x < Icon::size; ++x)
            for (const IconShape &shape : kIconDesign)
                if (contains(shape, x + 0.5, y + 0.5))
                    icon.indices[static_cast<std::size_t>(y * Icon::size + x)] = shape.colour;
    return icon;
}

QImage iconImage(const Icon &icon)
{
    QImage image(Icon::size, Icon::size, QImage::Format_ARGB32);
    for (int y = 0; y < Icon::size; ++y)
        for (int x = 0; x < Icon::size; ++x) {
            const auto i = static_cast<std::size_t>(y * Icon::size + x);
            image.setPixel(x, y, icon.opaque[i] ? kIconPalette[icon.indices[i]] : qRgba(0, 0, 0, 0));
        }
    return image;
}

QPainterPath shapePath(const IconShape &shape)
{
    const auto &v = shape.v;
    QPainterPath path;
    switch (shape.kind) {
    case IconShape::Box:
        path.addRect(QRectF(QPointF(v[0], v[1]), QPointF(v[2], v[3])));
        break;
    case IconShape::Disc:
        path.addEllipse(QPointF(v[0], v[1]), v[2], v[3]);
        break;
    case IconShape::Slant:
        path.moveTo(v[0] - v[4], v[1]);
        path.lineTo(v[0] + v[4], v[1]);
        path.lineTo(v[2] + v[4], v[3]);
        path.lineTo(v[2] - v[4], v[3]);
        path.closeSubpath();
        break;
    case IconShape::Ring:
        // Odd-even filling leaves the hole open.
        path.addEllipse(QPointF(v[0], v[1]), v[2], v[3]);
        path.addEllipse(QPointF(v[0], v[1]), v[4], v[5]);
        break;
    }
    return path;
}

// The icon's shapes, antialiased, in the same palette colours, on a black
// square of `size` pixels whose top left corner is at `origin`. Straight
// edges are moved onto whole pixels, so that the bar and the N stay crisp at
// the small sizes.
void paintIcon(QPainter &p, QPoint origin, int size)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.fillRect(QRect(origin, QSize(size, size)), QColor::fromRgb(kIconPalette[kIconBlack]));
    p.save();
    p.translate(origin);
    const double scale = double(size) / kIconGrid;
    auto onPixel = [scale](double v) { return std::floor(v * scale + 0.5); };
    for (const IconShape &shape : kIconDesign) {
        p.setBrush(QColor::fromRgb(kIconPalette[shape.colour]));
        if (shape.kind == IconShape::Box) {
            const auto &v = shape.v;
            p.drawRect(QRectF(QPointF(onPixel(v[0]), onPixel(v[1])), QPointF(onPixel(v[2]), onPixel(v[3]))));
            continue;
        }
        p.drawPath(QTransform::fromScale(scale, scale).map(shapePath(shape)));
    }
    p.restore();
}

// The desktop's renderings of the icon, at any size.
QImage renderIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    paintIcon(p, QPoint(0, 0), size);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The web app's maskable icon: a launcher may cut it to any shape that keeps
// the circle of 80 % of its width around the centre, so the icon's square
// lies inside that circle (its corners included), on the launcher window's
// colour, which is also the web app's background and theme colour.
QImage renderMaskableIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(kWindow);
    // The largest whole multiple of the design grid whose corners stay
    // inside the safe circle: its diagonal at most 0.8 of the width.
    const int cell = static_cast<int>(std::floor(0.8 * size / std::sqrt(2.0) / kIconGrid));
    const int square = cell * kIconGrid;
    const int inset = (size - square) / 2;
    QPainter p(&image);
    paintIcon(p, QPoint(inset, inset), square);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QString svgNumber(double value)
{
    return QString::number(value, 'g', 6);
}

QString svgColour(unsigned char index)
{
    return QColor::fromRgb(kIconPalette[index]).name();
}

QString svgEllipse(double cx, double cy, double rx, double ry)
{
    // Two half arcs: a path, so that a ring can be one shape with a hole.
    const QString r = svgNumber(rx) + QLatin1Char(' ') + svgNumber(ry);
    return QStringLiteral("M%1 %2A%3 0 1 0 %4 %2A%3 0 1 0 %1 %2Z")
        .arg(svgNumber(cx - rx), svgNumber(cy), r, svgNumber(cx + rx));
}

QByteArray iconSvg()
{
    QString svg = QStringLiteral(
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n"
                      "  <rect width=\"%1\" height=\"%1\" fill=\"%2\"/>\n")
                      .arg(kIconGrid)
                      .arg(svgColour(kIconBlack));
    for (const IconShape &shape : kIconDesign) {
        const auto &v = shape.v;
        const QString fill = svgColour(shape.colour);
        switch (shape.kind) {
        case IconShape::Box:
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                       .arg(svgNumber(v[0]), svgNumber(v[1]), svgNumber(v[2] - v[0]), svgNumber(v[3] - v[1]), fill);
            break;
        case IconShape::Disc:
            svg += QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\"/>\n")
                       .arg(svgNumber(v[0]), svgNumber(v[1]), svgNumber(v[2]), svgNumber(v[3]), fill);
            break;
        case IconShape::Slant:
            svg += QStringLiteral("  <polygon points=\"%1,%2 %3,%2 %4,%5 %6,%5\" fill=\"%7\"/>\n")
                       .arg(svgNumber(v[0] - v[4]), svgNumber(v[1]), svgNumber(v[0] + v[4]),
                            svgNumber(v[2] + v[4]), svgNumber(v[3]), svgNumber(v[2] - v[4]), fill);
            break;
        case IconShape::Ring:
            svg += QStringLiteral("  <path fill-rule=\"evenodd\" d=\"%1%2\" fill=\"%3\"/>\n")
                       .arg(svgEllipse(v[0], v[1], v[2], v[3]), svgEllipse(v[0], v[1], v[4], v[5]), fill);
            break;
        }
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

// The sizes of the desktop's hicolor theme that the icon is rendered at.
constexpr std::array<int, 8> kDesktopIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The sizes the program gives its windows besides its own 32 x 32 icon:
// title bars and taskbars take 16 to 24 (twice that on a 200 % display),
// window switchers 48 to 128. No 256: it would add a quarter of a
// megabyte to the executable and to every window's icon property (as much
// as one X request may carry without the big-requests extension, past which
// Qt drops the window's icon altogether), while the views that large use the
// installed theme icon, which has that size and the SVG.
constexpr std::array<int, 6> kWindowIconSizes = {16, 22, 24, 48, 64, 128};

constexpr std::array<int, 3> kWebIconSizes = {180, 192, 512};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
        && file.flush())
        return true;
    std::fprintf(stderr, "make_artwork: cannot write %s\n", qPrintable(path));
    return false;
}

bool writePng(const QImage &image, const QString &path)
{
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "make_artwork: cannot write %s\n", qPrintable(path));
    return false;
}

bool makeDir(const QString &path)
{
    if (QDir().mkpath(path))
        return true;
    std::fprintf(stderr, "make_artwork: cannot create %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // Runs headless (build machines, CI); the platform only matters for fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QGuiApplication app(argc, argv);

    if (argc != 5) {
        std::fprintf(stderr, "usage: make_artwork RESOURCES_DIR DESKTOP_ICONS_DIR SETUP_PICTURES_DIR WEB_ICONS_DIR\n");
        return 2;
    }
    const QString resources = QString::fromLocal8Bit(argv[1]);
    const QString desktopIcons = QString::fromLocal8Bit(argv[2]);
    const QString setupPictures = QString::fromLocal8Bit(argv[3]);
    const QString webIcons = QString::fromLocal8Bit(argv[4]);

    // A substituted font would silently change the letters in the committed
    // files, so refuse to draw with anything else.
    const QFontInfo fontInfo(boldFont(14));
    if (fontInfo.family() != kFontFamily) {
        std::fprintf(stderr, "make_artwork: font \"%s\" is not available (got \"%s\")\n",
                     qPrintable(kFontFamily), qPrintable(fontInfo.family()));
        return 1;
    }

    const QString pictures = resources + QStringLiteral("/pictures");
    const QString iconDir = resources + QStringLiteral("/icon");
    if (!makeDir(pictures) || !makeDir(iconDir) || !makeDir(desktopIcons) || !makeDir(setupPictures)
        || !makeDir(webIcons))
        return 1;

    // Each picture also at twice the density, named name@2x.ext, for the
    // program to pick on a 200 % display instead of doubling the pixels.
    bool ok = true;
    for (const int scale : {1, 2}) {
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
        auto path = [&](const char *name) {
            QString file = QLatin1String(name);
            file.insert(file.lastIndexOf(QLatin1Char('.')), suffix);
            return pictures + QLatin1Char('/') + file;
        };
        const QImage canvas = paintCanvas(scale);
        for (const Piece &piece : kPieces)
            ok = artwork::writeJpeg(
                     canvas.copy(QRect(piece.place.topLeft() * scale, piece.place.size() * scale)),
                     path(piece.name)) && ok;
        ok = artwork::writeBmp24(paintExerciseTitle(scale), path("exercise_title.bmp")) && ok;
    }

    const Icon icon = drawIcon();
    ok = artwork::writeIco16(Icon::size, Icon::size, icon.indices.data(), icon.opaque.data(),
                             kIconPalette, iconDir + QStringLiteral("/mainicon.ico")) && ok;
    ok = writePng(iconImage(icon), iconDir + QStringLiteral("/mainicon.png")) && ok;

    QList<QImage> windowIcons;
    for (const int size : kWindowIconSizes)
        windowIcons.append(renderIcon(size));
    ok = artwork::writeIcoArgb(windowIcons, iconDir + QStringLiteral("/window_sizes.ico")) && ok;

    for (const int size : kDesktopIconSizes)
        ok = writePng(renderIcon(size), desktopIcons + QStringLiteral("/%1x%1.png").arg(size)) && ok;
    ok = writeFile(desktopIcons + QStringLiteral("/scalable.svg"), iconSvg()) && ok;
    ok = artwork::writeBmp24(paintSetupSidePicture(), setupPictures + QStringLiteral("/welcome-finish.bmp")) && ok;

    // The web app's: a browser's tab and install prompt take 192 and 512,
    // an Android launcher the maskable one, iOS's home screen 180.
    for (const int size : kWebIconSizes)
        ok = writePng(renderIcon(size), webIcons + QStringLiteral("/icon-%1.png").arg(size)) && ok;
    ok = writePng(renderMaskableIcon(512), webIcons + QStringLiteral("/icon-maskable-512.png")) && ok;
    return ok ? 0 : 1;
}
