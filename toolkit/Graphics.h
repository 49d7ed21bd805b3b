// Fonts and pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Images.h"
#include "Types.h"

constexpr int kDesignPixelsPerInch = 96;

// Rounds a × b ÷ c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

// A font: a negative height is a character height in pixels; a size is in
// points at the screen's pixels per inch.
class TFont {
 public:
  TFont() = default;
  TFont(const TFont& other) { Assign(other); }
  TFont& operator=(const TFont& other) {
    Assign(other);
    return *this;
  }

  void Assign(const TFont& other);

  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  int Height() const { return height_; }
  void SetHeight(int height);
  int Size() const;
  void SetSize(int points);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  int Charset() const { return charset_; }
  void SetCharset(int charset);

  // The character height in pixels, whichever way the height was given.
  int PixelHeight() const;
  // Whether text set in `other` takes the same room: all but the colour agree.
  bool SameFace(const TFont& other) const {
    return name_ == other.name_ && height_ == other.height_ && style_ == other.style_ && charset_ == other.charset_;
  }

  // Called after every change of the font (not when a value is set again);
  // `face` says whether more than its colour changed.
  std::function<void(bool face)> OnChange;

 private:
  void Changed(bool face);

  std::string name_ = "MS Sans Serif";
  int height_ = -11;
  TColor color_ = clWindowText;
  TFontStyles style_ = 0;
  int charset_ = 1;  // DEFAULT_CHARSET
};

// What a picture control shows.
class TPicture {
 public:
  bool Empty() const { return !image_; }
  int Width() const { return image_ ? image_->width : 0; }
  int Height() const { return image_ ? image_->height : 0; }
  const std::shared_ptr<const TRasterImage>& Image() const { return image_; }
  // The same picture drawn for displays of twice the density, twice Width x
  // Height in pixels; nullptr when there is none. Decoded the first time it
  // is asked for, since most displays never need it.
  std::shared_ptr<const TRasterImage> Image2x() const;
  void SetImage(std::shared_ptr<const TRasterImage> image) {
    image_ = std::move(image);
    dense_name_.clear();
    image_2x_.reset();
  }

  // Loads a picture built into the program; the format is told by the name's
  // ending (.jpg, .bmp, .ico). A built-in "name@2x.ext" beside it is its
  // double-density drawing.
  void LoadFromResource(const std::string& name);

 private:
  std::shared_ptr<const TRasterImage> image_;
  // The built-in double-density drawing not decoded yet.
  mutable std::string dense_name_;
  mutable std::shared_ptr<const TRasterImage> image_2x_;
};
