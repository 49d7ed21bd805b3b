// Panels, pictures and timers.
#include "ExtCtrls.h"

#include <algorithm>
#include <vector>

#include "Published.h"

using toolkit::ClassRecord;
using toolkit::Property;
using toolkit::PropertyArg;

namespace {
// Classes a layout may name are registered when the program starts.
[[maybe_unused]] const ClassRecord& kPanelRecord = TPanel::ClassInfo();
[[maybe_unused]] const ClassRecord& kFlowPanelRecord = TFlowPanel::ClassInfo();
[[maybe_unused]] const ClassRecord& kScrollBoxRecord = TScrollBox::ClassInfo();
[[maybe_unused]] const ClassRecord& kImageRecord = TImage::ClassInfo();
[[maybe_unused]] const ClassRecord& kTimerRecord = TTimer::ClassInfo();
}  // namespace

// ------------------------------------------------------------------- TPanel

const ClassRecord& TPanel::ClassInfo() {
  using P = Property<TPanel>;
  const toolkit::NamedValues<TBevelCut> bevels = {
      {"bvNone", TBevelCut::bvNone}, {"bvLowered", TBevelCut::bvLowered}, {"bvRaised", TBevelCut::bvRaised}};
  // A function-local static is built on the first call and shared afterwards. Its initialiser
  // calls the parent's ClassInfo(), so the parent's record exists before this one, whichever is
  // asked for first.
  static const ClassRecord record("TPanel", &TWinControl::ClassInfo(), toolkit::Create<TPanel>,
                                  {P::Enum("BevelOuter", &TPanel::SetBevelOuter, bevels),
                                   P::Enum("BevelInner", &TPanel::SetBevelInner, bevels),
                                   P::Bool("AutoSize", &TPanel::SetAutoSize),
                                   P::Int("TabOrder", &TPanel::SetTabOrder)});
  return record;
}

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
  SetParentColor(false);
  SetColor(clBtnFace);
}

namespace {

toolkit::Edge EdgeOf(TBevelCut cut) {
  switch (cut) {
    case TBevelCut::bvRaised: return toolkit::Edge::kRaised;
    case TBevelCut::bvLowered: return toolkit::Edge::kSunken;
    case TBevelCut::bvNone: break;
  }
  return toolkit::Edge::kNone;
}

}  // namespace

// Its colour, its bevels, and a caption centred on one line.
toolkit::PaintedLook TPanel::Look() const {
  toolkit::PaintedLook look;
  look.fill = Color();
  look.outer_edge = EdgeOf(bevel_outer_);
  look.inner_edge = EdgeOf(bevel_inner_);
  look.caption = Caption();
  look.font = Font();
  look.text_color = Font().Color();
  look.caption_alignment = TAlignment::taCenter;
  look.caption_centred_down = true;
  return look;
}

void TPanel::SetBevelOuter(TBevelCut v) {
  if (v == bevel_outer_) return;
  bevel_outer_ = v;
  Changed(toolkit::Facet::kLook);
}

void TPanel::SetBevelInner(TBevelCut v) {
  if (v == bevel_inner_) return;
  bevel_inner_ = v;
  Changed(toolkit::Facet::kLook);
}

void TPanel::SetAutoSize(bool v) {
  if (v == auto_size_) return;
  auto_size_ = v;
  Realign();
}

// The base class aligns the controls first, since their final tops and heights decide the panel's
// height. Hidden controls don't count, and a panel with none shown gets height 0.
void TPanel::Realign() {
  TWinControl::Realign();
  if (!auto_size_ || Loading()) return;
  int bottom = 0;
  for (const TControl* c : Controls())
    if (c->Visible()) bottom = std::max(bottom, c->Top() + c->Height());
  FitHeight(bottom);
}

void TPanel::FitHeight(int height) {
  if (height == Height()) return;
  // A bottom-aligned panel keeps its bottom edge: with top 100 and height 50, a new height of 80
  // gives top 70, and the bottom stays at 150.
  const int top = Align() == TAlign::alBottom ? Top() + Height() - height : Top();
  SetBounds(Left(), top, Width(), height);
}

// --------------------------------------------------------------- TFlowPanel

const ClassRecord& TFlowPanel::ClassInfo() {
  using P = Property<TFlowPanel>;
  static const ClassRecord record("TFlowPanel", &TPanel::ClassInfo(), toolkit::Create<TFlowPanel>,
                                  {P::Int("Spacing", &TFlowPanel::SetSpacing)});
  return record;
}

TFlowPanel::TFlowPanel(TComponent* owner) : TPanel(owner) {}

void TFlowPanel::SetSpacing(int v) {
  if (v == spacing_) return;
  spacing_ = v;
  Realign();
}

// Works in two passes: the first breaks the shown controls into rows by design width, the second
// stretches and places each row. flowing_ turns away a call that arrives while controls are being
// placed.
void TFlowPanel::Realign() {
  if (flowing_ || Loading()) return;
  flowing_ = true;
  const int room = std::max(0, ClientWidth() - 2 * spacing_);
  struct Item {
    TControl* control;
    int width;
  };
  std::vector<std::vector<Item>> rows(1);
  int x = 0;
  for (TControl* c : Controls()) {
    if (!c->Visible()) continue;
    // try_emplace stores a width only the first time a control is seen here. Reading c->Width() on
    // later passes would take a stretched width for the designed one, and controls could not
    // return to narrower places.
    const int design = design_widths_.try_emplace(c, c->Width()).first->second;
    const int width = std::min(design, room);
    // The first control of a row never wraps, so one as wide as the room still gets a row. With
    // room 200 and spacing 10, widths 90 and 100 share a row (90 + 10 + 100 = 200); 90 and 101 do
    // not.
    if (!rows.back().empty() && x + spacing_ + width > room) {
      rows.emplace_back();
      x = 0;
    }
    x += (rows.back().empty() ? 0 : spacing_) + width;
    rows.back().push_back({c, width});
  }
  int y = spacing_;
  for (std::vector<Item>& row : rows) {
    // Only the initial row can be empty, when no control is shown; y then stays at one spacing.
    if (row.empty()) continue;
    const int n = static_cast<int>(row.size());
    int used = (n - 1) * spacing_;
    for (const Item& item : row) used += item.width;
    const int left_over = std::max(0, room - used);
    int left = spacing_;
    int row_height = 0;
    for (int i = 0; i < n; ++i) {
      TControl* c = row[static_cast<std::size_t>(i)].control;
      // The division's remainder goes out one pixel each from the left, so the row ends exactly at
      // the right margin. With room 200, spacing 5 and three controls of 60, 10 pixels are left
      // over and the widths become 64, 63 and 63.
      const int width = row[static_cast<std::size_t>(i)].width + left_over / n + (i < left_over % n ? 1 : 0);
      PlaceChild(c, left, y, width, c->Height());
      left += width + spacing_;
      row_height = std::max(row_height, c->Height());
    }
    y += row_height + spacing_;
  }
  flowing_ = false;
  // y already includes the spacing below the last row. flowing_ is cleared first, so a Realign set
  // off by the new height is not turned away; FitHeight does nothing once the height matches.
  if (AutoSize()) FitHeight(y);
}

// --------------------------------------------------------------- TScrollBox

const ClassRecord& TScrollBox::ClassInfo() {
  static const ClassRecord record("TScrollBox", &TPanel::ClassInfo(), toolkit::Create<TScrollBox>, {});
  return record;
}

TScrollBox::TScrollBox(TComponent* owner) : TPanel(owner) {}

int TScrollBox::ScrollRange() const { return std::max(0, content_height_ - ClientHeight()); }

void TScrollBox::ShiftControls(int dy) {
  if (dy == 0) return;
  for (TControl* c : Controls()) PlaceChild(c, c->Left(), c->Top() + dy, c->Width(), c->Height());
}

// scrolling_ keeps out calls made while the controls are being moved. Calling TWinControl::Realign
// rather than TPanel's leaves out the AutoSize step, so the box keeps its height and its content
// can exceed it.
void TScrollBox::Realign() {
  if (scrolling_ || Loading()) return;
  scrolling_ = true;
  // Laid out where the content begins, then shown at the scroll position,
  // which a shorter content or a taller box may have brought nearer.
  ShiftControls(position_);
  TWinControl::Realign();
  content_height_ = 0;
  for (const TControl* c : Controls())
    if (c->Visible()) content_height_ = std::max(content_height_, c->Top() + c->Height());
  // With content 1000 high and position 600, a client height growing from 400 to 700 cuts the
  // range to 300, and the position becomes 300.
  position_ = std::clamp(position_, 0, ScrollRange());
  ShiftControls(-position_);
  scrolling_ = false;
}

void TScrollBox::SetScrollPosition(int position) {
  position = std::clamp(position, 0, ScrollRange());
  if (position == position_) return;
  // Controls move against the scroll: going from 100 to 150 shifts them by -50. The difference
  // needs the old position_, so it is updated afterwards.
  ShiftControls(position_ - position);
  position_ = position;
}

// ------------------------------------------------------------------- TImage

const ClassRecord& TImage::ClassInfo() {
  using P = Property<TImage>;
  static const ClassRecord record(
      "TImage", &TGraphicControl::ClassInfo(), toolkit::Create<TImage>,
      {P::Bool("AutoSize", &TImage::SetAutoSize),
       P::Custom("Picture.Resource", [](TImage& image, const PropertyArg& v) {
         // A picture that cannot be read is reported with its layout line.
         try {
           image.LoadPicture(v.String());
         } catch (const EReadError&) {
           // An EReadError passes on unchanged; another Exception has its message handed to
           // FailAtLine.
           throw;
         } catch (const Exception& e) {
           v.FailAtLine(e.Message());
         }
       })});
  return record;
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {}

// If loading throws, neither the repaint nor the resize is asked for. AdjustSize comes last
// because it reads the new picture's size.
void TImage::LoadPicture(const std::string& resource_name) {
  picture_.LoadFromResource(resource_name);
  Changed(toolkit::Facet::kLook);
  AdjustSize();
}

toolkit::PaintedLook TImage::Look() const {
  toolkit::PaintedLook look;
  look.filled = false;
  look.picture = picture_;
  return look;
}

void TImage::SetAutoSize(bool v) {
  if (v == auto_size_) return;
  auto_size_ = v;
  AdjustSize();
}

// An empty picture leaves the bounds alone, so AutoSize does not collapse the control before a
// picture is loaded.
void TImage::AdjustSize() {
  if (auto_size_ && !picture_.Empty()) SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

// ------------------------------------------------------------------- TTimer

const ClassRecord& TTimer::ClassInfo() {
  using P = Property<TTimer>;
  static const ClassRecord record(
      "TTimer", &TComponent::ClassInfo(), toolkit::Create<TTimer>,
      {P::Custom("Interval",
                 [](TTimer& t, const PropertyArg& v) {
                   const long long ms = v.Integer();
                   // The range is tested on the wide value, before the cast: 4294967296 would
                   // otherwise wrap to 0 and -1 to 4294967295.
                   if (ms < 0 || ms > 0xFFFFFFFFll) v.Fail("number out of range");
                   t.SetInterval(static_cast<std::uint32_t>(ms));
                 }),
       P::Bool("Enabled", &TTimer::SetEnabled),
       P::Event("OnTimer", &TTimer::OnTimer)});
  return record;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

// An armed timer is taken off the scheduler, which was given this pointer. Current() may be null
// here, and then there is nothing to disarm from.
TTimer::~TTimer() {
  toolkit::BackendAndTimers* installed = toolkit::BackendAndTimers::Current();
  if (installed && Deadline()) installed->Timers().Disarm(this);
}

void TTimer::SetInterval(std::uint32_t ms) {
  if (ms == interval_) return;
  interval_ = ms;
  UpdateTimer();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

// The setters have no effect on the countdown while Loading(), so the timer is armed here, once
// the interval, Enabled and OnTimer have all been read.
void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

// Arms a full interval from now, or disarms if a deadline is set. OnTimer is a plain field:
// assigning it does not come through here, so the countdown follows only at the next change of
// Interval or Enabled.
void TTimer::UpdateTimer() {
  toolkit::BackendAndTimers* installed = toolkit::BackendAndTimers::Current();
  if (Loading() || !installed) return;
  toolkit::TimerScheduler& timers = installed->Timers();
  if (enabled_ && interval_ != 0 && OnTimer)
    timers.Arm(this, timers.Now() + Period());
  else if (Deadline())
    timers.Disarm(this);
}

Nanos TTimer::Period() const { return static_cast<Nanos>(interval_) * kNanosPerMs; }

// OnTimer is tested again because it may have been cleared after the timer was armed.
void TTimer::Expire() {
  if (OnTimer) OnTimer(this);
}
