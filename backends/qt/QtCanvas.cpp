#include "QtCanvas.h"

#include <QFontMetrics>
#include <QPen>

#include "FontMapping.h"

namespace toolkit::qt {

namespace {

// Converted once into the format the painter draws without converting.
QImage ToQImage(const TRasterImage* p, int pixel_ratio) {
  if (!p || p->width <= 0 || p->height <= 0) return {};
  QImage image = QImage(reinterpret_cast<const uchar*>(p->pixels.data()), p->width, p->height, p->width * 4,
                        QImage::Format_ARGB32)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixel_ratio);
  return image;
}

QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

// Qt places text itself, by its own fractional metrics: the placement only
// says where.
int TextFlags(TTextPlacement placement) {
  int across = Qt::AlignLeft;
  switch (placement.across) {
    case TAlignment::taRightJustify: across = Qt::AlignRight; break;
    case TAlignment::taCenter: across = Qt::AlignHCenter; break;
    case TAlignment::taLeftJustify: break;
  }
  return across | (placement.centred_down ? Qt::AlignVCenter : Qt::AlignTop) | Qt::TextSingleLine;
}

}  // namespace

const QString& QtCanvas::QtText(const std::string& text) {
  if (text != cache_.text) {
    cache_.text = text;
    cache_.qt_text = QString::fromStdString(text);
  }
  return cache_.qt_text;
}

const QFont& QtCanvas::QtFont(const TFont& font) {
  if (!cache_.font || !cache_.font->SameFace(font)) {
    cache_.font = font;
    cache_.qt_font = MapFont(font);
  }
  return cache_.qt_font;
}

void QtCanvas::FillRect(const TRect& r, TColor color) {
  if (r.IsEmpty()) return;
  painter_.fillRect(ToQRect(r), MapColor(color, backend_));
}

void QtCanvas::Line(double x0, double y0, double x1, double y1, double width, TColor color) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setPen(QPen(MapColor(color, backend_), width));
  painter_.drawLine(QPointF(x0, y0), QPointF(x1, y1));
  painter_.restore();
}

void QtCanvas::Draw(TPoint at, const TPicture& picture) {
  if (picture.Image() != cache_.picture) {
    cache_.picture = picture.Image();
    cache_.image = ToQImage(cache_.picture.get(), 1);
    cache_.image_2x = QImage();
    cache_.dense_looked_up = false;
  }
  if (cache_.image.isNull()) return;
  // On a display of more than one pixel per logical pixel, the picture drawn
  // for that density: the same logical size, with detail at every pixel. A
  // window can move to such a display at any time, so it is looked up here.
  const qreal ratio = painter_.device()->devicePixelRatioF();
  if (ratio > 1.0 && !cache_.dense_looked_up) {
    cache_.dense_looked_up = true;
    if (const auto dense = picture.Image2x()) cache_.image_2x = ToQImage(dense.get(), 2);
  }
  const bool dense = ratio > 1.0 && !cache_.image_2x.isNull();
  painter_.drawImage(at.X, at.Y, dense ? cache_.image_2x : cache_.image);
}

void QtCanvas::TextRect(const TRect& r, const std::string& text, const TFont& font, TColor color,
                        TTextPlacement placement) {
  if (r.IsEmpty() || text.empty()) return;
  painter_.setFont(QtFont(font));
  painter_.setPen(MapColor(color, backend_));
  if (placement.indent == 0) {
    painter_.drawText(ToQRect(r), TextFlags(placement), QtText(text));
    return;
  }
  painter_.save();
  painter_.setClipRect(ToQRect(r), Qt::IntersectClip);
  painter_.drawText(ToQRect(r).adjusted(placement.indent, 0, -placement.indent, 0), TextFlags(placement) | Qt::TextDontClip,
                    QtText(text));
  painter_.restore();
}

TTextExtent QtCanvas::TextExtent(const std::string& text, const TFont& font) {
  const QFontMetrics metrics(QtFont(font));
  return {metrics.horizontalAdvance(QtText(text)), metrics.height(), metrics.ascent()};
}

}  // namespace toolkit::qt
