/*
 * Chooses which drawing of a picture suits a display, and tells whether two looks are the same.
 */
#include "PaintedLook.h"

namespace toolkit {

// At a density of exactly 1.0 or less the double-density drawing is not even asked for.
std::shared_ptr<const TRasterImage> PaintedLook::PictureFor(double pixels_per_logical_pixel) const {
  if (pixels_per_logical_pixel > 1.0)
    if (auto dense = picture.Image2x()) return dense;
  return picture.Image();
}

// Pictures are compared by pointer, not by pixels.
bool PaintedLook::operator==(const PaintedLook& other) const {
  return filled == other.filled && fill == other.fill && outer_edge == other.outer_edge &&
         inner_edge == other.inner_edge && caption == other.caption && font.SameFace(other.font) &&
         text_color == other.text_color && caption_alignment == other.caption_alignment &&
         caption_centred_down == other.caption_centred_down && picture.Image() == other.picture.Image();
}

}  // namespace toolkit
