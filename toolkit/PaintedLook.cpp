/*
 * Draws the stored look of a painted control on a canvas and compares two looks field by field.
 * Paint works in the control's own coordinates, with (0, 0) at its top-left corner, and lays each
 * layer over the last, so the order of its calls decides what stays visible.
 */
#include "PaintedLook.h"

#include <algorithm>

namespace toolkit {

std::shared_ptr<const TRasterImage> PaintedLook::PictureFor(double pixels_per_logical_pixel) const {
  if (pixels_per_logical_pixel > 1.0)
    if (auto dense = picture.Image2x()) return dense;
  return picture.Image();
}

void PaintedLook::Paint(TCanvas& canvas, TSize size) const {
  const TRect whole{0, 0, size.cx, size.cy};
  if (whole.IsEmpty()) return;
  if (filled) canvas.FillRect(whole, fill);
  if (!picture.Empty()) canvas.Draw({0, 0}, picture);
  DrawEdge(canvas, whole, outer_edge);
  DrawEdge(canvas, Inset(whole, 1), inner_edge);
  if (caption.find('\n') != std::string::npos) {
    // Lines one under another from the top, a line's height apart.
    const int line_height = canvas.TextExtent("Ag", font).height;
    // Several lines start at the top even when caption_centred_down is set; just the one-line
    // branch below places its text by it.
    int top = 0;
    std::size_t start = 0;
    // With "a\nb" the passes cover 0 to 1 and 2 to 3, then start is 4, past the size of 3, and the
    // loop ends. The <= gives a caption that ends in a newline its last, empty line.
    while (start <= caption.size()) {
      const std::size_t end = std::min(caption.find('\n', start), caption.size());
      canvas.TextRect({whole.Left, top, whole.Right, top + line_height}, caption.substr(start, end - start), font,
                      text_color, {caption_alignment, false});
      top += line_height;
      start = end + 1;
    }
  } else if (!caption.empty()) {
    canvas.TextRect(whole, caption, font, text_color, {caption_alignment, caption_centred_down});
  }
  if (focus_ring) DrawFocusRing(canvas, whole);
}

void DrawFocusRing(TCanvas& canvas, const TRect& r) {
  const int w = kFocusRingWidth;
  // Under 4 pixels either way the opposite bands would overlap, so no ring is drawn.
  if (r.Width() < 2 * w || r.Height() < 2 * w) return;
  canvas.FillRect({r.Left, r.Top, r.Right, r.Top + w}, kFocusRingColor);
  canvas.FillRect({r.Left, r.Bottom - w, r.Right, r.Bottom}, kFocusRingColor);
  canvas.FillRect({r.Left, r.Top + w, r.Left + w, r.Bottom - w}, kFocusRingColor);
  canvas.FillRect({r.Right - w, r.Top + w, r.Right, r.Bottom - w}, kFocusRingColor);
}

bool PaintedLook::operator==(const PaintedLook& other) const {
  // A field added to the struct must be compared here too, or looks that differ in it alone count
  // as equal.
  return filled == other.filled && fill == other.fill && outer_edge == other.outer_edge &&
         inner_edge == other.inner_edge && caption == other.caption && font.SameFace(other.font) &&
         text_color == other.text_color && caption_alignment == other.caption_alignment &&
         caption_centred_down == other.caption_centred_down && picture.Image() == other.picture.Image() &&
         focus_ring == other.focus_ring;
}

}  // namespace toolkit
