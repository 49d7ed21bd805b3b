// Labels and memos.
#include "StdCtrls.h"

#include <algorithm>

#include "Backend.h"
#include "BackendAndTimers.h"
#include "MessageBoxLayout.h"
#include "Published.h"

using toolkit::ClassRecord;
using toolkit::Property;
using toolkit::PropertyArg;

namespace {
// Classes a layout may name are registered when the program starts.
[[maybe_unused]] const ClassRecord& kLabelRecord = TLabel::ClassInfo();
[[maybe_unused]] const ClassRecord& kMemoRecord = TMemo::ClassInfo();
}  // namespace

// ------------------------------------------------------------------- TLabel

const ClassRecord& TLabel::ClassInfo() {
  using P = Property<TLabel>;
  static const ClassRecord record("TLabel", &TGraphicControl::ClassInfo(), toolkit::Create<TLabel>,
                                  {P::Bool("AutoSize", &TLabel::SetAutoSize),
                                   P::Bool("WordWrap", &TLabel::SetWordWrap),
                                   P::Bool("Transparent", &TLabel::SetTransparent),
                                   P::Enum<TAlignment>("Alignment", &TLabel::SetAlignment,
                                                       {{"taLeftJustify", TAlignment::taLeftJustify},
                                                        {"taRightJustify", TAlignment::taRightJustify},
                                                        {"taCenter", TAlignment::taCenter}})});
  return record;
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {}

void TLabel::SetAutoSize(bool v) {
  if (v == auto_size_) return;
  auto_size_ = v;
  AdjustBounds();
}

void TLabel::SetAlignment(TAlignment v) {
  if (v == alignment_) return;
  alignment_ = v;
  Changed(toolkit::Facet::kLook);
}

// One line of text from the top, on its colour or on what lies under it.
toolkit::PaintedLook TLabel::Look() const {
  toolkit::PaintedLook look;
  look.filled = !transparent_;
  look.fill = Color();
  if (word_wrap_) {
    for (const std::string& line : Lines()) look.caption += (look.caption.empty() ? "" : "\n") + line;
  } else {
    look.caption = Caption();
  }
  look.font = Font();
  look.text_color = Font().Color();
  look.caption_alignment = alignment_;
  return look;
}

void TLabel::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  Changed(toolkit::Facet::kLook);
}

void TLabel::SetWordWrap(bool v) {
  if (v == word_wrap_) return;
  word_wrap_ = v;
  Changed(toolkit::Facet::kLook);
  AdjustBounds();
}

std::vector<std::string> TLabel::Lines() const {
  toolkit::Backend* backend = toolkit::InstalledBackend();
  if (!word_wrap_ || !backend) return {Caption()};
  return toolkit::WrapText(Caption(), std::max(1, Width()),
                           [&](const std::string& text) { return backend->TextExtent(Font(), text).cx; });
}

void TLabel::BoundsChanged(bool size_changed) {
  TGraphicControl::BoundsChanged(size_changed);
  if (size_changed && word_wrap_) AdjustBounds();
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  // A layout states the size its text had when it was designed; a label whose
  // layout leaves the size out fits its text now.
  if (auto_size_ && (Width() == 0 || Height() == 0)) AdjustBounds();
}

void TLabel::FontChanged(bool face) {
  TGraphicControl::FontChanged(face);
  AdjustBounds();
}

void TLabel::TextChanged() {
  TGraphicControl::TextChanged();
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  toolkit::Backend* backend = toolkit::InstalledBackend();
  if (!auto_size_ || Loading() || !backend) return;
  // An empty label keeps the height of a line.
  const std::string& text = Caption().empty() ? std::string(" ") : Caption();
  // A lesson recolours its words and recounts its counters every tick: the
  // text is measured again only when its face or its text changed.
  if (!measured_ || !measured_face_.SameFace(Font()) || measured_text_ != text || measured_backend_ != backend) {
    measured_extent_ = backend->TextExtent(Font(), text);
    measured_face_ = Font();
    measured_text_ = text;
    measured_backend_ = backend;
    measured_ = true;
  }
  const TSize extent = measured_extent_;
  if (word_wrap_) {
    SetBounds(Left(), Top(), Width(), static_cast<int>(Lines().size()) * extent.cy);
    return;
  }
  int left = Left();
  if (alignment_ == TAlignment::taRightJustify) left += Width() - extent.cx;
  SetBounds(left, Top(), extent.cx, extent.cy);
}

// -------------------------------------------------------------------- TMemo

const ClassRecord& TMemo::ClassInfo() {
  using P = Property<TMemo>;
  static const ClassRecord record(
      "TMemo", &TWinControl::ClassInfo(), toolkit::Create<TMemo>,
      {P::Custom("Lines.Strings", [](TMemo& m, const PropertyArg& v) { m.SetLines(v.Strings()); }),
       P::Bool("ReadOnly", &TMemo::SetReadOnly),
       P::Bool("WordWrap", &TMemo::SetWordWrap),
       P::Bool("Reflow", &TMemo::SetReflow),
       P::Bool("AutoSize", &TMemo::SetAutoSize),
       P::Int("TabOrder", &TMemo::SetTabOrder),
       P::Enum<bool>("BorderStyle", &TMemo::SetBorder, {{"bsNone", false}, {"bsSingle", true}}),
       P::Enum<TScrollStyle>("ScrollBars", &TMemo::SetScrollBars,
                             {{"ssNone", TScrollStyle::ssNone},
                              {"ssHorizontal", TScrollStyle::ssHorizontal},
                              {"ssVertical", TScrollStyle::ssVertical},
                              {"ssBoth", TScrollStyle::ssBoth}})});
  return record;
}

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

void TMemo::SetLines(std::vector<std::string> lines) {
  if (lines == lines_) return;
  lines_ = std::move(lines);
  if (reflow_) JoinContinuedLines();
  Changed(toolkit::Facet::kLook | toolkit::Facet::kText);
  AdjustHeight();
}

void TMemo::SetReflow(bool v) {
  if (v == reflow_) return;
  reflow_ = v;
  if (reflow_) JoinContinuedLines();
  Changed(toolkit::Facet::kLook | toolkit::Facet::kText);
  AdjustHeight();
}

void TMemo::SetAutoSize(bool v) {
  if (v == auto_size_) return;
  auto_size_ = v;
  AdjustHeight();
}

void TMemo::Loaded() {
  TWinControl::Loaded();
  AdjustHeight();
}

void TMemo::BoundsChanged(bool size_changed) {
  TWinControl::BoundsChanged(size_changed);
  if (size_changed) AdjustHeight();
}

void TMemo::FontChanged(bool face) {
  TWinControl::FontChanged(face);
  AdjustHeight();
}

namespace {

// The text's margin inside the box, and a border's width, as the backends
// draw them.
constexpr int kTextMargin = 1;
constexpr int kBorderWidth = 2;

}  // namespace

int TMemo::TextWidth() const {
  return std::max(1, Width() - 2 * (kTextMargin + (border_ ? kBorderWidth : 0)));
}

int TMemo::LineHeight() const {
  toolkit::Backend* backend = toolkit::InstalledBackend();
  return backend ? backend->TextExtent(Font(), "Ag").cy : -Font().Height();
}

std::vector<std::string> TMemo::WrappedLines() const {
  toolkit::Backend* backend = toolkit::InstalledBackend();
  if (!backend || !word_wrap_) return lines_;
  std::vector<std::string> wrapped;
  const auto width = [&](const std::string& text) { return backend->TextExtent(Font(), text).cx; };
  for (const std::string& line : lines_)
    for (std::string& piece : toolkit::WrapText(line, TextWidth(), width)) wrapped.push_back(std::move(piece));
  return wrapped;
}

void TMemo::AdjustHeight() {
  if (!auto_size_ || Loading() || !toolkit::InstalledBackend()) return;
  const int lines = static_cast<int>(WrappedLines().size()) + 1;
  SetBounds(Left(), Top(), Width(), lines * LineHeight() + 2 * (kTextMargin + (border_ ? kBorderWidth : 0)));
}

namespace {

// Whether the UTF-8 text begins with a lower-case Latin or Cyrillic letter.
bool BeginsInLowerCase(const std::string& text) {
  if (text.empty()) return false;
  const auto b0 = static_cast<unsigned char>(text[0]);
  if (b0 >= 'a' && b0 <= 'z') return true;
  if (text.size() < 2) return false;
  const auto b1 = static_cast<unsigned char>(text[1]);
  // а–п U+0430–U+043F, р–я U+0440–U+044F, ё U+0451.
  return (b0 == 0xD0 && b1 >= 0xB0 && b1 <= 0xBF) || (b0 == 0xD1 && ((b1 >= 0x80 && b1 <= 0x8F) || b1 == 0x91));
}

}  // namespace

void TMemo::JoinContinuedLines() {
  std::vector<std::string> joined;
  for (std::string& line : lines_) {
    if (!joined.empty() && !joined.back().empty() && BeginsInLowerCase(line)) {
      std::string& previous = joined.back();
      while (!previous.empty() && previous.back() == ' ') previous.pop_back();
      previous += ' ';
      previous += line;
    } else {
      joined.push_back(std::move(line));
    }
  }
  lines_ = std::move(joined);
}

std::string TMemo::Text() const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += '\n';
  }
  return text;
}

void TMemo::SetReadOnly(bool v) {
  if (v == read_only_) return;
  read_only_ = v;
  Changed(toolkit::Facet::kLook);
}

void TMemo::SetWordWrap(bool v) {
  if (v == word_wrap_) return;
  word_wrap_ = v;
  Changed(toolkit::Facet::kLook);
}

void TMemo::SetScrollBars(TScrollStyle v) {
  if (v == scroll_bars_) return;
  scroll_bars_ = v;
  Changed(toolkit::Facet::kLook);
}

void TMemo::SetBorder(bool v) {
  if (v == border_) return;
  border_ = v;
  Changed(toolkit::Facet::kLook);
}
