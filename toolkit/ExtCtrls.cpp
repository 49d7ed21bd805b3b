// Panels, pictures and timers.
#include "ExtCtrls.h"

#include "Published.h"

using toolkit::ClassRecord;
using toolkit::Property;
using toolkit::PropertyArg;

namespace {
// Classes a layout may name are registered when the program starts.
[[maybe_unused]] const ClassRecord& kPanelRecord = TPanel::ClassInfo();
[[maybe_unused]] const ClassRecord& kImageRecord = TImage::ClassInfo();
[[maybe_unused]] const ClassRecord& kTimerRecord = TTimer::ClassInfo();
}  // namespace

// ------------------------------------------------------------------- TPanel

const ClassRecord& TPanel::ClassInfo() {
  using P = Property<TPanel>;
  const toolkit::NamedValues<TBevelCut> bevels = {
      {"bvNone", TBevelCut::bvNone}, {"bvLowered", TBevelCut::bvLowered}, {"bvRaised", TBevelCut::bvRaised}};
  static const ClassRecord record("TPanel", &TWinControl::ClassInfo(), toolkit::Create<TPanel>,
                                  {P::Enum("BevelOuter", &TPanel::SetBevelOuter, bevels),
                                   P::Enum("BevelInner", &TPanel::SetBevelInner, bevels),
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
  Changed(toolkit::Aspect::kLook);
}

void TPanel::SetBevelInner(TBevelCut v) {
  if (v == bevel_inner_) return;
  bevel_inner_ = v;
  Changed(toolkit::Aspect::kLook);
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
           throw;
         } catch (const Exception& e) {
           v.FailAtLine(e.Message());
         }
       })});
  return record;
}

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {}

void TImage::LoadPicture(const std::string& resource_name) {
  picture_.LoadFromResource(resource_name);
  Changed(toolkit::Aspect::kLook);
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
                   if (ms < 0 || ms > 0xFFFFFFFFll) v.Fail("number out of range");
                   t.SetInterval(static_cast<std::uint32_t>(ms));
                 }),
       P::Bool("Enabled", &TTimer::SetEnabled),
       P::Event("OnTimer", &TTimer::OnTimer)});
  return record;
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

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

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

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

void TTimer::Expire() {
  if (OnTimer) OnTimer(this);
}
