// The class library's canvas on a window's 2D context in the page.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Backend.h"
#include "Canvas.h"
#include "Page.h"

namespace toolkit::web {

// What a peer's canvas keeps from one paint to the next: its pictures, held
// by the page until the cache goes, and the face and text last measured.
class PagePaintCache {
 public:
  PagePaintCache() = default;
  ~PagePaintCache() { ReleaseImages(); }
  PagePaintCache(const PagePaintCache&) = delete;
  PagePaintCache& operator=(const PagePaintCache&) = delete;

 private:
  friend class PageCanvas;
  void ReleaseImages();

  std::shared_ptr<const TRasterImage> picture;
  int image = 0;
  int image_2x = 0;
  bool dense_looked_up = false;
  std::optional<TFont> font;
  std::string css_font;
  std::string measured_text;
  std::string measured_font;
  page::TextMetrics metrics;
};

class PageCanvas : public TCanvas {
 public:
  // Paints on window `window_id` with the canvas's (0, 0) at `origin` of the
  // window, where the page already clips to `size`.
  PageCanvas(int window_id, TPoint origin, TSize size, Backend& backend, PagePaintCache& cache)
      : window_id_(window_id), origin_(origin), size_(size), backend_(backend), cache_(cache) {}

  void FillRect(const TRect& r, TColor color) override;
  void Line(double x0, double y0, double x1, double y1, double width, TColor color) override;
  void Draw(TPoint at, const TPicture& picture) override;
  void TextRect(const TRect& r, const std::string& text, const TFont& font, TColor color,
                TTextPlacement placement) override;
  TTextExtent TextExtent(const std::string& text, const TFont& font) override;

 private:
  const std::string& Css(const TFont& font);
  const page::TextMetrics& Measure(const std::string& text, const std::string& css_font);

  const int window_id_;
  const TPoint origin_;
  const TSize size_;
  Backend& backend_;
  PagePaintCache& cache_;
};

}  // namespace toolkit::web
