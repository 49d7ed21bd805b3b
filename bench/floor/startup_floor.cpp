// A bare Qt Widgets program built like the launcher: a dialog window with its
// nine pictures, one label, nine flat buttons and the text box, the same
// sizes, faces and pictures, decoded from the same files. Measured from
// main() to its first painted frame as the start-up benchmark measures the
// program. Links nothing of the program but its start-up, so that both start
// on the same display with the same session bus.
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <optional>

#include "FirstPaint.h"
#include "FloorStart.h"

namespace {

const QColor kWindowColour(0x4B, 0x46, 0x42);
const QColor kTitleColour(0x3F, 0x3B, 0x38);

// Pixel sizes rather than points keep the text the same size whatever the screen's DPI. The
// families are tried in order, the second where the first is not installed.
QFont SansFont(int pixels, bool bold = false) {
  QFont font;
  font.setFamilies({"Liberation Sans", "DejaVu Sans"});
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

// A rectangle that paints its picture, its fill or its caption.
class Painted : public QWidget {
 public:
  // The parent owns the widget and deletes it, so BuildLauncher's bare news need no delete. The
  // bounds are in the parent's coordinates.
  Painted(QWidget* parent, QRect bounds) : QWidget(parent) { setGeometry(bounds); }
  std::optional<QColor> fill;
  QImage picture;
  QString caption;
  QFont font;
  QColor text_colour;
  int text_flags = Qt::AlignCenter | Qt::TextSingleLine;

 protected:
  // Fill, picture and caption are laid one over another in that order. The picture is drawn at its
  // own size from the top left corner: a larger one is cut at the widget's edge, never scaled.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (fill) painter.fillRect(rect(), *fill);
    if (!picture.isNull()) painter.drawImage(0, 0, picture);
    if (!caption.isEmpty()) {
      painter.setFont(font);
      painter.setPen(text_colour);
      painter.drawText(rect(), text_flags, caption);
    }
  }
};

QString ResourcePath(const char* name) { return QStringLiteral(ZORVELA_RESOURCE_DIR "/") + QLatin1String(name); }

// The text box's lines, as the launcher's layout lists them.
QString LauncherText() {
  QFile layout(ResourcePath("layouts/Unit2.dfm"));
  // An unreadable layout gives an empty text box, and the run goes on.
  if (!layout.open(QIODevice::ReadOnly)) return {};
  QStringList lines;
  bool in_lines = false;
  for (const QByteArray& raw : layout.readAll().split('\n')) {
    // Trimming takes off the indentation and any carriage return, which the tests on the line's
    // start and end rely on.
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.startsWith(QLatin1String("Lines.Strings"))) {
      in_lines = true;
      continue;
    }
    if (!in_lines) continue;
    const qsizetype first = line.indexOf('\'');
    const qsizetype last = line.lastIndexOf('\'');
    // Cuts out what stands between the outer quotes and halves the doubled ones: 'It''s' has its
    // quotes at 0 and 6, so five characters are taken and become It's. An empty pair '' has last =
    // 1 > first = 0 and is kept as a blank line.
    if (first >= 0 && last > first) lines << line.mid(first + 1, last - first - 1).replace(QLatin1String("''"), "'");
    // Tested after the append, because the closing parenthesis may follow the last string on its
    // line. Text that itself ends in a parenthesis does not stop the loop, as its quote comes
    // after it.
    if (line.endsWith(')')) break;
  }
  return lines.join('\n');
}

// Siblings made later lie on top, so the pictures must be made before the title and the buttons
// that stand on them.
void BuildLauncher(QWidget& window) {
  const struct {
    const char* file;
    QRect bounds;
  } pictures[] = {{"pictures/right_strip.jpg", {753, 45, 47, 555}},    {"pictures/header_strip.jpg", {0, 0, 800, 45}},
                  {"pictures/corner_sign.jpg", {688, 490, 66, 110}},   {"pictures/left_column_logo.jpg", {1, 266, 131, 301}},
                  {"pictures/bottom_band.jpg", {1, 571, 687, 29}},     {"pictures/bottom_line.jpg", {1, 567, 687, 4}},
                  {"pictures/divider.jpg", {132, 45, 15, 522}},        {"pictures/text_panel.jpg", {147, 490, 541, 77}},
                  {"pictures/left_column_top.jpg", {1, 45, 131, 221}}};
  for (const auto& p : pictures) {
    auto* image = new Painted(&window, p.bounds);
    // Decoded here, before the window is shown, so it counts in the measured time. The format is
    // one the raster painter draws without converting at each paint. A picture that fails to load
    // stays null, and paintEvent skips it.
    image->picture = QImage(ResourcePath(p.file)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }

  auto* title = new Painted(&window, {});
  title->fill = kTitleColour;
  title->caption = QStringLiteral("Зорвела v 1.1.");
  title->font = SansFont(11);
  title->text_colour = Qt::white;
  title->text_flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
  const QFontMetrics title_metrics(title->font);
  // Sized to the measured caption, so the darker fill reaches no further than the text's own line.
  title->setGeometry(48, 9, title_metrics.horizontalAdvance(title->caption), title_metrics.height());

  const struct {
    const char* caption;
    QRect bounds;
  } buttons[] = {{"Курс 1 - описание", {0, 56, 137, 20}},         {"Курс 2 - описание", {0, 88, 137, 20}},
                 {"Курс 3 - описание", {0, 120, 137, 20}},        {"Курс 4 - описание", {0, 152, 137, 20}},
                 {"Курс 5 - описание", {0, 184, 137, 20}},        {"Описание программы", {328, 8, 129, 20}},
                 {"Инструкция по использованию", {456, 8, 169, 20}}, {"About", {680, 8, 49, 20}}};
  for (const auto& b : buttons) {
    auto* button = new Painted(&window, b.bounds);
    button->caption = QString::fromUtf8(b.caption);
    button->font = SansFont(11);
    button->text_colour = Qt::white;
  }
  auto* start = new Painted(&window, {24, 244, 105, 20});
  start->caption = QStringLiteral("Старт");
  start->font = SansFont(13, true);
  start->text_colour = Qt::red;

  auto* memo = new QTextEdit(&window);
  memo->setGeometry(152, 48, 585, 433);
  memo->setReadOnly(true);
  memo->setFrameShape(QFrame::NoFrame);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette palette = memo->palette();
  palette.setColor(QPalette::Base, kWindowColour);
  palette.setColor(QPalette::Text, Qt::white);
  memo->setPalette(palette);
  const QFont memo_font = SansFont(15);
  memo->setFont(memo_font);
  memo->setPlainText(LauncherText());
  // Lines one font height apart and a narrow margin, as the launcher sets them.
  memo->document()->setDocumentMargin(1);
  QTextBlockFormat line_spacing;
  line_spacing.setLineHeight(QFontMetrics(memo_font).height(), QTextBlockFormat::FixedHeight);
  // The merge changes only the paragraphs selected at this moment, so the text must be set first;
  // setting it again later would lose the spacing.
  QTextCursor whole(memo->document());
  whole.select(QTextCursor::Document);
  whole.mergeBlockFormat(line_spacing);
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = Clock::now();
  const std::unique_ptr<QApplication> app = bench::StartFloor(argc, argv);
  QWidget window(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  window.setWindowTitle(QStringLiteral("Зорвела"));
  window.setAutoFillBackground(true);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, kWindowColour);
  window.setPalette(palette);
  BuildLauncher(window);
  // The launcher's outer size less the dialog frame, centred on the screen.
  const QSize client(802, 606);
  window.setFixedSize(client);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  window.move(screen.center() - QPoint(client.width() / 2, client.height() / 2));
  FirstPaint first_paint([&window] { return &window; }, [] { QCoreApplication::quit(); });
  window.show();
  app->exec();
  const double ms = std::chrono::duration<double, std::milli>(first_paint.painted - started).count();
  std::printf("startup_to_first_paint_ms %.1f\n", ms);
  return 0;
}
