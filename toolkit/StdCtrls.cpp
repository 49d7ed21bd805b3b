// Labels and memos.
#include "StdCtrls.h"

#include "Backend.h"
#include "BackendAndTimers.h"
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
  Changed(toolkit::Aspect::kLook);
}

// One line of text from the top, on its colour or on what lies under it.
toolkit::PaintedLook TLabel::Look() const {
  toolkit::PaintedLook look;
  look.filled = !transparent_;
  look.fill = Color();
  look.caption = Caption();
  look.font = Font();
  look.text_color = Font().Color();
  look.caption_alignment = alignment_;
  return look;
}

void TLabel::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  Changed(toolkit::Aspect::kLook);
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
  Changed(toolkit::Aspect::kLook | toolkit::Aspect::kText);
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
  Changed(toolkit::Aspect::kLook);
}

void TMemo::SetWordWrap(bool v) {
  if (v == word_wrap_) return;
  word_wrap_ = v;
  Changed(toolkit::Aspect::kLook);
}

void TMemo::SetScrollBars(TScrollStyle v) {
  if (v == scroll_bars_) return;
  scroll_bars_ = v;
  Changed(toolkit::Aspect::kLook);
}

void TMemo::SetBorder(bool v) {
  if (v == border_) return;
  border_ = v;
  Changed(toolkit::Aspect::kLook);
}
