// The class library's canvas on a QPainter.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "Backend.h"
#include "Canvas.h"

namespace toolkit::qt {

// What a widget's canvas keeps from one paint to the next, so that each
// picture, text and face is converted into Qt's own once, not every paint.
struct QtPaintCache {
  // The picture last drawn, as Qt draws it, and its double-density drawing
  // (looked up the first time a denser display asks for it).
  std::shared_ptr<const TRasterImage> picture;
  QImage image;
  QImage image_2x;
  bool dense_looked_up = false;
  std::string text;
  QString qt_text;
  std::optional<TFont> font;
  QFont qt_font;
};

class QtCanvas : public TCanvas {
 public:
  QtCanvas(QPainter& painter, Backend& backend, QtPaintCache& cache)
      : painter_(painter), backend_(backend), cache_(cache) {}

  void FillRect(const TRect& r, TColor color) override;
  void Line(double x0, double y0, double x1, double y1, double width, TColor color) override;
  void Draw(TPoint at, const TPicture& picture) override;
  void TextRect(const TRect& r, const std::string& text, const TFont& font, TColor color,
                TTextPlacement placement) override;
  TTextExtent TextExtent(const std::string& text, const TFont& font) override;

 private:
  const QString& QtText(const std::string& text);
  const QFont& QtFont(const TFont& font);

  QPainter& painter_;
  Backend& backend_;
  QtPaintCache& cache_;
};

}  // namespace toolkit::qt
