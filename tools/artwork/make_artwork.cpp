// Draws the launcher window's artwork, the exercise title bitmap and the
// application icon, and writes them into the resources directory given on
// the command line. The results are committed; rerun tools/artwork/make-artwork
// after changing anything here.
//
// The launcher shows the artwork as nine separate pictures that tile an
// 800 x 600 area. They are all painted on one canvas and cut out afterwards,
// so that lines, shading and the corner sign run on across the seams.

#include "image_writers.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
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
void paintHeader(QPainter &p)
{
    p.fillRect(0, 0, kCanvasWidth, 45, kDark);
    hLine(p, 0, kCanvasWidth - 1, 40, QColor(42, 39, 37));
    for (int row = 0; row < 4; ++row)
        hLine(p, 0, kCanvasWidth - 1, 41 + row, mix(kDark, kWindow, (row + 1) / 5.0));

    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(QRectF(15, 12, 5, 5));
    p.fillRect(24, 10, 14, 10, kRed);
    p.setBrush(kHole);
    p.drawEllipse(QRectF(26, 11, 5, 5));
}

void paintLeftColumn(QPainter &p)
{
    vLine(p, 1, 45, 566, QColor(93, 87, 82));
    vLine(p, 2, 45, 566, QColor(84, 79, 74));
    // Behind the "Старт" button.
    p.fillRect(1, 240, 131, 26, kDark);
}

void paintDivider(QPainter &p)
{
    vLine(p, 139, 45, 566, QColor(104, 98, 91));
    vLine(p, 140, 45, 566, QColor(50, 47, 44));
    vLine(p, 141, 45, 566, QColor(63, 59, 56));
}

// A sunken edge under the left column, the divider and the text panel, on top
// of the light line and the dark band that close the window at the bottom.
void paintBottomFrame(QPainter &p)
{
    constexpr int right = 752;
    const std::array<QColor, 7> edge = {
        QColor(71, 66, 62), QColor(66, 62, 58), QColor(60, 56, 53), QColor(52, 49, 46),
        QColor(42, 39, 37), QColor(110, 105, 97), QColor(128, 123, 113),
    };
    for (std::size_t i = 0; i < edge.size(); ++i)
        hLine(p, 1, right, 560 + static_cast<int>(i), edge[i]);
    p.fillRect(QRect(QPoint(1, 567), QPoint(right, 570)), kLight);
    p.fillRect(QRect(QPoint(1, 571), QPoint(right, kCanvasHeight - 1)), kDark);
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

// The no-smoking sign sits across the seam between the corner picture and the
// right strip, on a quarter-disc that fills the window's lower right corner.
void paintCornerSign(QPainter &p)
{
    const QPointF corner(kCanvasWidth, kCanvasHeight);
    p.setPen(QPen(QColor(96, 92, 86), 2));
    p.setBrush(QColor(201, 199, 195));
    p.drawEllipse(corner, 104, 104);

    const QPointF centre(754, 555);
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

// `scale` is the display density the pictures are drawn for: 1, or 2 for the
// pictures a 200 % display shows at the same logical size.
QImage paintCanvas(int scale)
{
    QImage canvas(kCanvasWidth * scale, kCanvasHeight * scale, QImage::Format_RGB32);
    canvas.fill(kWindow);
    QPainter p(&canvas);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    paintHeader(p);
    paintLeftColumn(p);
    paintDivider(p);
    paintBottomFrame(p);
    paintRightStrip(p);
    paintLogo(p);
    paintCornerSign(p);
    return canvas;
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

struct Icon
{
    static constexpr int size = 32;
    std::array<unsigned char, size * size> indices{};
    std::array<bool, size * size> opaque{};
};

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

// Drawn pixel by pixel: at 32 x 32 with 16 colours, antialiased shapes would
// only turn into stray palette colours.
Icon drawIcon()
{
    Icon icon;
    icon.opaque.fill(true);
    icon.indices.fill(kIconBlack);

    auto inEllipse = [](int x, int y, double cx, double cy, double rx, double ry) {
        const double dx = (x + 0.5 - cx) / rx;
        const double dy = (y + 0.5 - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };

    for (int y = 0; y < Icon::size; ++y) {
        for (int x = 0; x < Icon::size; ++x) {
            unsigned char &pixel = icon.indices[static_cast<std::size_t>(y * Icon::size + x)];
            if (inEllipse(x, y, 3.5, 4.5, 2.6, 2.6))
                pixel = kIconRed;

            const bool onBar = x >= 7 && x <= 18;
            if (onBar) {
                pixel = kIconRed;
                if (inEllipse(x, y, 13, 7, 3.3, 3.3))
                    pixel = kIconBlack;
                if (y >= 14 && y <= 28) {
                    const bool stem = x == 9 || x == 10 || x == 15 || x == 16;
                    const double diagonal = 9.5 + (y - 14) * (16.5 - 9.5) / 14.0;
                    if (stem || std::fabs(x + 0.5 - diagonal) <= 1.0)
                        pixel = kIconWhite;
                }
            }

            if (inEllipse(x, y, 26, 21.5, 6, 8.5) && !inEllipse(x, y, 26, 21.5, 3.0, 5.4))
                pixel = kIconRed;
        }
    }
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

    if (argc != 2) {
        std::fprintf(stderr, "usage: make_artwork RESOURCES_DIR\n");
        return 2;
    }
    const QString resources = QString::fromLocal8Bit(argv[1]);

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
    if (!makeDir(pictures) || !makeDir(iconDir))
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
    const QString png = iconDir + QStringLiteral("/mainicon.png");
    if (!iconImage(icon).save(png, "PNG")) {
        std::fprintf(stderr, "make_artwork: cannot write %s\n", qPrintable(png));
        ok = false;
    }
    return ok ? 0 : 1;
}
