// Labels, memos, panels, pictures, timers and speed buttons.
#include "Buttons.h"
#include "ExtCtrls.h"
#include "Host.h"
#include "StdCtrls.h"

// ------------------------------------------------------------------- TLabel

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {}

void TLabel::SetAutoSize(bool v) {
  if (v == auto_size_) return;
  auto_size_ = v;
  // Switching to automatic size fits the label at once; switching it off leaves the current size,
  // because AdjustBounds then returns early.
  AdjustBounds();
}

void TLabel::SetAlignment(TAlignment v) {
  if (v == alignment_) return;
  alignment_ = v;
  Changed();
}

void TLabel::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  Changed();
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  // A layout states the size its text had when it was designed; a label whose
  // layout leaves the size out fits its text now.
  if (auto_size_ && (Width() == 0 || Height() == 0)) AdjustBounds();
}

void TLabel::FontChanged() {
  TGraphicControl::FontChanged();
  AdjustBounds();
}

void TLabel::TextChanged() {
  TGraphicControl::TextChanged();
  AdjustBounds();
}

// Fits the rectangle to the caption. While a layout is loading, the size the layout states is left
// alone, and without a backend there is nothing to measure the text with.
void TLabel::AdjustBounds() {
  toolkit::Backend* backend = toolkit::InstalledBackend();
  if (!auto_size_ || Loading() || !backend) return;
  // An empty label keeps the height of a line.
  const TSize extent = backend->TextExtent(Font(), Caption().empty() ? " " : Caption());
  // A right-justified label keeps its right edge: at left 100 and width 50, a text 30 wide moves
  // left to 100 + 50 - 30 = 120, and the edge stays at 150. The other alignments keep the left
  // edge.
  int left = Left();
  if (alignment_ == TAlignment::taRightJustify) left += Width() - extent.cx;
  SetBounds(left, Top(), extent.cx, extent.cy);
}

// -------------------------------------------------------------------- TMemo

TMemo::TMemo(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  // The memo shows the window colour instead of taking its parent's.
  SetParentColor(false);
  SetColor(clWindow);
}

void TMemo::SetLines(std::vector<std::string> lines) {
  if (lines == lines_) return;
  lines_ = std::move(lines);
  Changed();
}

// Each line is followed by a newline, the last one too, so the lines "a" and "b" give four
// characters, and a memo without lines gives an empty text.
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
  Changed();
}

void TMemo::SetWordWrap(bool v) {
  if (v == word_wrap_) return;
  word_wrap_ = v;
  Changed();
}

void TMemo::SetScrollBars(TScrollStyle v) {
  if (v == scroll_bars_) return;
  scroll_bars_ = v;
  Changed();
}

void TMemo::SetBorder(bool v) {
  if (v == border_) return;
  border_ = v;
  Changed();
}

// ------------------------------------------------------------------- TPanel

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TPanel::SetBevelOuter(TBevelCut v) {
  if (v == bevel_outer_) return;
  bevel_outer_ = v;
  Changed();
}

void TPanel::SetBevelInner(TBevelCut v) {
  if (v == bevel_inner_) return;
  bevel_inner_ = v;
  Changed();
}

// ------------------------------------------------------------------- TImage

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {}

void TImage::LoadPicture(const std::string& resource_name) {
  picture_.LoadFromResource(resource_name);
  // Repaints even when AdjustSize leaves the bounds alone, as it does with automatic size off.
  Changed();
  AdjustSize();
}

void TImage::SetAutoSize(bool v) {
  if (v == auto_size_) return;
  auto_size_ = v;
  AdjustSize();
}

// An empty picture leaves the bounds as they are, so the control does not shrink to nothing before
// a picture is loaded.
void TImage::AdjustSize() {
  if (auto_size_ && !picture_.Empty()) SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

// ------------------------------------------------------------------- TTimer

TTimer::TTimer(TComponent* owner) : TComponent(owner) {}

// The scheduler holds plain pointers to armed timers, so an armed timer has to leave its list
// before it is destroyed.
TTimer::~TTimer() {
  if (toolkit::Host* host = toolkit::Host::Current(); host && Deadline()) host->Timers().Disarm(this);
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
  // Setters called during loading arm nothing, so the countdown starts here, from the final
  // interval and enabled state.
  UpdateTimer();
}

// Arms or disarms to match the current settings. Arming starts a full period from Now(), so
// changing the interval halfway through a countdown restarts it. Inside a tick, Now() is that
// tick's deadline, which keeps a late delivery from shifting the next one.
void TTimer::UpdateTimer() {
  toolkit::Host* host = toolkit::Host::Current();
  if (Loading() || !host) return;
  toolkit::TimerScheduler& timers = host->Timers();
  if (enabled_ && interval_ != 0 && OnTimer)
    timers.Arm(this, timers.Now() + Period());
  else if (Deadline())
    timers.Disarm(this);
}

// Widened before multiplying: 5000 ms is 5,000,000,000 ns, more than 32 bits hold.
Nanos TTimer::Period() const { return static_cast<Nanos>(interval_) * kNanosPerMs; }

void TTimer::Expire() {
  if (OnTimer) OnTimer(this);
}

// ------------------------------------------------------------- TSpeedButton

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {}

void TSpeedButton::SetFlat(bool v) {
  if (v == flat_) return;
  flat_ = v;
  Changed();
}

void TSpeedButton::MouseEnter() {
  if (mouse_in_) return;
  mouse_in_ = true;
  Changed();
}

void TSpeedButton::MouseLeave() {
  if (!mouse_in_) return;
  mouse_in_ = false;
  Changed();
}

void TSpeedButton::MouseDown() {
  // A press on a disabled button is not recorded, so the matching MouseUp does nothing.
  if (!Enabled() || pressed_) return;
  pressed_ = true;
  Changed();
}

void TSpeedButton::MouseUp(bool inside) {
  if (!pressed_) return;
  // The button is released and marked for repainting before Click, so a handler finds it up.
  // Letting go outside cancels the click, and Enabled is asked again because the button may have
  // been disabled since the press.
  pressed_ = false;
  Changed();
  if (inside && Enabled()) Click();
}
