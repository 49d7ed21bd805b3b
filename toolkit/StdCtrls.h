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
  // With WordWrap the label keeps its width and breaks its text into lines
  // at spaces, as tall as they are.
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool v);
  // The lines the label shows: its caption, broken at its width when it wraps.
  std::vector<std::string> Lines() const;

  toolkit::PaintedLook Look() const override;
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::arStaticText; }
  bool PointerTransparent() const override { return true; }

  void Loaded() override;

 protected:
  void FontChanged(bool face) override;
  void TextChanged() override;
  void BoundsChanged(bool size_changed) override;

 private:
  void AdjustBounds();

  bool auto_size_ = true;
  bool word_wrap_ = false;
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
  // Reflowed: a line that goes on with the sentence of the line before it
  // (it begins with a lower-case letter) is joined to that line, so that the
  // text is broken where the box's width wraps it, not where a wider box
  // was broken by hand. Headings, list items and empty lines stay lines.
  bool Reflow() const { return reflow_; }
  void SetReflow(bool v);
  // With AutoSize the box is as tall as its text wrapped at its width, with
  // a line to spare (a window system's face may wrap a word sooner): for a
  // box in a page that scrolls (TScrollBox) rather than a box that scrolls.
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool v);
  // The lines as wrapped at the box's width, as the class library measures
  // them (the backend's text extents).
  std::vector<std::string> WrappedLines() const;
  // The width the text is wrapped at: the box's less its margins.
  int TextWidth() const;
  int LineHeight() const;

  void Loaded() override;

 protected:
  void BoundsChanged(bool size_changed) override;
  void FontChanged(bool face) override;

 private:
  void JoinContinuedLines();
  void AdjustHeight();

  bool auto_size_ = false;
  std::vector<std::string> lines_;
  bool reflow_ = false;
  bool read_only_ = false;
  bool word_wrap_ = true;
  TScrollStyle scroll_bars_ = TScrollStyle::ssNone;
  bool border_ = true;
};
