// Labels and memos.
#pragma once

#include <string>
#include <vector>

#include "Controls.h"

namespace toolkit {
class Backend;
}  // namespace toolkit

// A label sizes itself to its text, keeping its left edge, and fills its
// rectangle with its colour (its parent's, unless set) unless transparent.
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);
  static const toolkit::ClassRecord& ClassInfo();
  const toolkit::ClassRecord& Record() const override { return ClassInfo(); }

  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool v);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);

  toolkit::PaintedLook Look() const override;
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::arStaticText; }
  bool PointerTransparent() const override { return true; }

  void Loaded() override;

 protected:
  void FontChanged(bool face) override;
  void TextChanged() override;

 private:
  void AdjustBounds();

  bool auto_size_ = true;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool transparent_ = false;
  // The last text measured, in what face, on which display, and its extent.
  bool measured_ = false;
  TFont measured_face_;
  std::string measured_text_;
  const toolkit::Backend* measured_backend_ = nullptr;
  TSize measured_extent_;
};

// A multi-line text box. Read-only here: the program never edits text.
class TMemo : public TWinControl {
 public:
  explicit TMemo(TComponent* owner);
  static const toolkit::ClassRecord& ClassInfo();
  const toolkit::ClassRecord& Record() const override { return ClassInfo(); }

  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(std::vector<std::string> lines);
  std::string Text() const;

  bool ReadOnly() const { return read_only_; }
  void SetReadOnly(bool v);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v);
  TScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(TScrollStyle v);
  bool Border() const { return border_; }
  void SetBorder(bool v);

 private:
  std::vector<std::string> lines_;
  bool read_only_ = false;
  bool word_wrap_ = true;
  TScrollStyle scroll_bars_ = TScrollStyle::ssNone;
  bool border_ = true;
};
