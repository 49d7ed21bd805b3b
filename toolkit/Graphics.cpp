#include "Graphics.h"

#include <cstdlib>
#include <map>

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
  name_ = other.name_;
  height_ = other.height_;
  color_ = other.color_;
  style_ = other.style_;
  charset_ = other.charset_;
  Changed();
}

void TFont::Changed() {
  if (OnChange) OnChange();
}

void TFont::SetName(const std::string& name) {
  if (name == name_) return;
  name_ = name;
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

int TFont::Size() const { return -MulDiv(height_, 72, kDesignPixelsPerInch); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, kDesignPixelsPerInch, 72)); }

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetCharset(int charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed();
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
  auto image = DecodedResource(name);
  std::shared_ptr<const TRasterImage> image_2x;
  const std::string name_2x = DoubleDensityName(name);
  if (toolkit::HasResource(name_2x)) {
    image_2x = DecodedResource(name_2x);
    if (image_2x->width != 2 * image->width || image_2x->height != 2 * image->height)
      throw EInvalidGraphic("Picture " + name_2x + " is not twice the size of " + name);
  }
  image_ = std::move(image);
  image_2x_ = std::move(image_2x);
}
