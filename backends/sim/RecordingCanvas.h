// The simulated desktop's canvas: it keeps every call, in order, with where
// a platform would have put it, so that tests can hold a drawing exactly.
#pragma once

#include <string>
#include <vector>

#include "Canvas.h"

namespace toolkit::sim {

struct CanvasCall {
  enum Kind { kFill, kLine, kPicture, kText };
  Kind kind = kFill;
  // A fill's rectangle, a picture's place, a text's clip.
  TRect rect;
  TColor color = 0;
  // A picture: the drawing drawn (the double-density one on a dense canvas).
  const TRasterImage* image = nullptr;
  // A text: its characters, face, placement and where it starts (top-left).
  std::string text;
  std::string face;
  TTextPlacement placement;
  TPoint text_at;
  // A line: its ends and width.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, width = 0;
};

// Fixed metrics, so that tests are exact: a cell 6/5 of the character height
// tall with its baseline at the character height, and each character 11/20
// of it wide (bold a little wider).
TTextExtent SimTextExtent(const TFont& font, const std::string& text);

class RecordingCanvas : public TCanvas {
 public:
  explicit RecordingCanvas(double pixels_per_logical_pixel = 1.0) : density_(pixels_per_logical_pixel) {}

  const std::vector<CanvasCall>& Calls() const { return calls_; }

  void FillRect(const TRect& r, TColor color) override;
  void Line(double x0, double y0, double x1, double y1, double width, TColor color) override;
  void Draw(TPoint at, const TPicture& picture) override;
  void TextRect(const TRect& r, const std::string& text, const TFont& font, TColor color,
                TTextPlacement placement) override;
  TTextExtent TextExtent(const std::string& text, const TFont& font) override { return SimTextExtent(font, text); }

 private:
  const double density_;
  std::vector<CanvasCall> calls_;
};

}  // namespace toolkit::sim
