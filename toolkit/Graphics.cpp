#include "Graphics.h"

#include <cstdlib>
#include <map>
#include <utility>

#include "Images.h"
#include "Resources.h"
#include "SysUtils.h"

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long num = static_cast<long long>(a) * b;
  long long q = num / c;
  const long long r = num % c;
  // Round half away from zero.
  if (2 * std::llabs(r) >= std::llabs(c)) q += ((num < 0) != (c < 0)) ? -1 : 1;
  return static_cast<int>(q);
}

void TFont::Assign(const TFont& other) {
  const bool face = !SameFace(other);
  name_ = other.name_;
  height_ = other.height_;
  color_ = other.color_;
  style_ = other.style_;
  charset_ = other.charset_;
  Changed(face);
}

void TFont::Changed(bool face) {
  if (OnChange) OnChange(face);
}

void TFont::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Changed(true);
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed(true);
}

int TFont::Size() const { return -MulDiv(height_, 72, kDesignPixelsPerInch); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, kDesignPixelsPerInch, 72)); }

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed(false);
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed(true);
}

void TFont::SetCharset(int charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed(true);
}

int TFont::PixelHeight() const {
  // A positive height includes the internal leading; the character height is
  // then about 3/4 of the cell, as in the usual desktop fonts.
  return height_ < 0 ? -height_ : MulDiv(height_, 3, 4);
}

namespace {

// Built-in pictures never change: every window that shows one shares one
// decoded copy for as long as any of them lives.
std::shared_ptr<const TRasterImage> DecodedResource(const std::string& name) {
  static std::map<std::string, std::weak_ptr<const TRasterImage>> decoded;
  if (auto cached = decoded[name].lock()) return cached;
  auto image = std::make_shared<const TRasterImage>(toolkit::DecodePicture(name, toolkit::ResourceData(name)));
  decoded[name] = image;
  return image;
}

std::string DoubleDensityName(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  const std::size_t slash = name.find_last_of('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + "@2x";
  return name.substr(0, dot) + "@2x" + name.substr(dot);
}

}  // namespace

void TPicture::LoadFromResource(const std::string& name) {
  image_ = DecodedResource(name);
  image_2x_.reset();
  const std::string name_2x = DoubleDensityName(name);
  dense_name_ = toolkit::HasResource(name_2x) ? name_2x : std::string();
}

std::shared_ptr<const TRasterImage> TPicture::Image2x() const {
  if (dense_name_.empty()) return image_2x_;
  const std::string name = std::exchange(dense_name_, std::string());
  // Asked for while painting: a drawing that cannot serve leaves the picture
  // at its own density rather than failing the paint. The built-in drawings
  // are checked when the program is tested.
  try {
    auto dense = DecodedResource(name);
    if (dense->width == 2 * Width() && dense->height == 2 * Height()) image_2x_ = std::move(dense);
  } catch (const EInvalidGraphic&) {
  }
  return image_2x_;
}
