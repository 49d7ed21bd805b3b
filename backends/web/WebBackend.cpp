#include "WebBackend.h"

#include <algorithm>
#include <cmath>

#include "Forms.h"

namespace toolkit::web {

WebBackend::WebBackend() = default;

WebBackend::~WebBackend() {
  // The peers went with the application object's sync.
  disposed_.clear();
}

// -------------------------------------------------------------------- time

Nanos WebBackend::Now() { return static_cast<Nanos>(std::llround(page::Now() * 1e6)); }

void WebBackend::ArmWakeUp(std::optional<Nanos> deadline) {
  wake_at_ = deadline;
  page::ArmWakeUp(deadline ? static_cast<double>(*deadline) / 1e6 : -1.0);
}

// ------------------------------------------------------------ message loop

void WebBackend::ProcessMessages() {
  // Peers let go by a close are destroyed once the loop is back.
  disposed_.clear();
  if (!page::HasEvent()) page::WaitForEvent();
  Handle(page::NextEvent());
}

void WebBackend::Handle(const page::Event& event) {
  switch (event.kind) {
    case page::EventKind::kNone: break;
    case page::EventKind::kTimer:
      if (tracing_) traced_wake_ = Now();
      WokeUp();
      break;
    case page::EventKind::kFrame:
      // The ticks due by this frame are drawn in it.
      if (wake_at_ && Now() >= *wake_at_) {
        if (tracing_) traced_wake_ = Now();
        WokeUp();
      }
      PaintFrame();
      break;
    case page::EventKind::kPointerDown:
    case page::EventKind::kPointerUp:
    case page::EventKind::kPointerMove:
    case page::EventKind::kPointerLeave: {
      Window* window = WindowById(event.a);
      if (!window || !window->TakesInput()) break;
      if (event.kind == page::EventKind::kPointerDown) window->PointerDown(event.b, event.c);
      if (event.kind == page::EventKind::kPointerUp) window->PointerUp(event.b, event.c);
      if (event.kind == page::EventKind::kPointerMove) window->PointerMove(event.b, event.c);
      if (event.kind == page::EventKind::kPointerLeave) window->PointerLeave();
      break;
    }
    case page::EventKind::kScroll:
      if (Window* window = WindowById(event.a); window && window->TakesInput())
        window->Scroll(event.b, event.c, event.d);
      break;
    case page::EventKind::kResize: ScreenChanged(); break;
    case page::EventKind::kBack: CloseTopmost(); break;
    case page::EventKind::kFullScreenLeft:
      if (Window* window = WindowById(event.a); window && window->TakesInput()) window->CloseByUser();
      break;
    case page::EventKind::kKey:
      // Keys go to the topmost window, the one the person sees active.
      if (Window* top = Topmost(); top && top->TakesInput())
        top->KeyDown(static_cast<TKey>(event.a), static_cast<TShiftState>(event.b));
      break;
    case page::EventKind::kPress:
    case page::EventKind::kFocus: AccessibleInput(event); break;
  }
}

void WebBackend::CloseTopmost() {
  // The lowest window stays: the back button then leaves the page.
  if (Window* top = Topmost(); top && windows_above_ > 0 && top->TakesInput()) top->CloseByUser();
  // A window that would not close keeps its history entry.
  StackChanged();
}

void WebBackend::StackChanged() {
  int shown = 0;
  for (Window* w : stack_) shown += w->Shown() ? 1 : 0;
  windows_above_ = std::max(0, shown - 1);
  page::SetWindowsAbove(windows_above_);
  FollowActiveWindow();
}

void WebBackend::ScreenChanged() {
  const TSize was = screen_.value_or(PrimaryScreenSize());
  const TSize now = PrimaryScreenSize();
  screen_ = now;
  // Copied: a window's handler may open or close windows.
  const std::vector<Window*> windows = stack_;
  for (Window* w : windows) w->Replace();
  if (was.cx != now.cx || was.cy != now.cy) {
    for (Window* w : windows)
      if (std::find(stack_.begin(), stack_.end(), w) != stack_.end()) w->ScreenChanged(was, now);
    // The page's corner stays the screen's: nothing shifted.
    if (BackendClient* client = Client()) client->DisplayChanged({0, 0});
  }
  FrameNeeded();
}

Window* WebBackend::WindowById(int id) const {
  for (Window* w : stack_)
    if (w->Id() == id) return w;
  return nullptr;
}

// ---------------------------------------------------------------- painting

void WebBackend::Synced() {
  FrameNeeded();
  if (tracing_) TraceTick();
}

void WebBackend::FrameNeeded() { page::RequestFrame(); }

void WebBackend::PaintFrame() {
  bool painted = false;
  for (Window* w : stack_) painted = w->PaintDirty() || painted;
  if (tracing_ && painted) page::TracePainted();
  if (painted && !painted_once_) {
    painted_once_ = true;
    page::Painted();
  }
}

// ------------------------------------------------------ the tick record

// The first sync after a tick began runs while the tick is still the
// scheduler's "now" (the tick's handler, or a message box it opened): its
// logical time, and when its wake-up came, go to the page's record.
void WebBackend::TraceTick() {
  const BackendClient* client = Client();
  if (!client || client->TickCount() == traced_ticks_) return;
  traced_ticks_ = client->TickCount();
  page::TraceTick(static_cast<double>(client->LogicalNow()) / 1e6, static_cast<double>(traced_wake_) / 1e6);
}

// ----------------------------------------------------------------- windows

void WebBackend::Raise(Window* window) {
  stack_.erase(std::remove(stack_.begin(), stack_.end(), window), stack_.end());
  stack_.push_back(window);
  page::RaiseWindow(window->Id());
  StackChanged();
  FrameNeeded();
}

void WebBackend::Remove(Window* window) {
  stack_.erase(std::remove(stack_.begin(), stack_.end(), window), stack_.end());
  if (drawn_active_ == window) drawn_active_ = nullptr;
  StackChanged();
  FrameNeeded();
}

void WebBackend::FollowActiveWindow() {
  // The title bars show which window is active: raised, shown or hidden
  // (a window closed gives the one under it back its active bar).
  Window* now_active = Topmost();
  if (now_active == drawn_active_) return;
  if (drawn_active_) drawn_active_->InvalidateAll();
  if (now_active) now_active->InvalidateAll();
  drawn_active_ = now_active;
  FrameNeeded();
}

Window* WebBackend::Topmost() const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
    if ((*it)->Shown()) return *it;
  return nullptr;
}


void WebBackend::DisposeLater(std::vector<std::unique_ptr<toolkit::Peer>> peers) {
  for (auto& peer : peers) disposed_.push_back(std::move(peer));
}

// ----------------------------------------------------------------- display

// The page is the screen: the viewport, in layout pixels, read at each use.
TSize WebBackend::PrimaryScreenSize() {
  FitDesktopToForms();
  const TSize size{page::ViewportWidth(), page::ViewportHeight()};
  if (!screen_) screen_ = size;
  return size;
}

TRect WebBackend::DesktopRect() {
  const TSize size = PrimaryScreenSize();
  return Bounds(0, 0, size.cx, size.cy);
}

void WebBackend::FitDesktopToForms() {
  // Every framed form, as the program makes them, so that the scale is set
  // before the first window is centred: read again only when forms were
  // made, not at each of a lesson's looks at the screen.
  const BackendClient* client = Client();
  if (!client) return;
  const std::vector<TForm*> forms = client->Forms();
  if (forms.size() == forms_fitted_) return;
  forms_fitted_ = forms.size();
  for (const TForm* form : forms)
    if (form->BorderStyle() != TFormBorderStyle::bsNone && form->View() == FormFactor::kDesktop)
      FitWindow({form->Width(), form->Height()});
}

bool WebBackend::CoarsePointer() { return page::CoarsePointer(); }

void WebBackend::FitWindow(TSize outer) {
  // The largest size a framed window has had, so that the scale does not
  // change as windows open and close.
  if (outer.cx <= fit_.cx && outer.cy <= fit_.cy) return;
  fit_ = {std::max(fit_.cx, outer.cx), std::max(fit_.cy, outer.cy)};
  page::FitDesktop(fit_.cx, fit_.cy);
}

TColor WebBackend::SystemColor(TColor system_color) {
  switch (system_color) {
    case clBtnFace: return RGBColor(240, 240, 240);
    case clWindowText: return clBlack;
    case clWindow: return clWhite;
    default: return clBlack;
  }
}

TSize WebBackend::TextExtent(const TFont& font, const std::string& text) {
  const page::TextMetrics m = page::Measure(CssFont(font), text);
  return {m.width, m.height};
}

void WebBackend::SetApplicationIcon(const std::vector<TRasterImage>& sizes) {
  // The page's icon: the size nearest 32 pixels from above.
  const TRasterImage* chosen = nullptr;
  for (const TRasterImage& size : sizes) {
    if (size.width <= 0 || size.height <= 0) continue;
    if (!chosen || (size.width >= 32 && (chosen->width < 32 || size.width < chosen->width)) ||
        (chosen->width < 32 && size.width > chosen->width))
      chosen = &size;
  }
  if (chosen) page::SetIcon(chosen->pixels.data(), chosen->width, chosen->height);
}

TColor Resolve(TColor color, Backend& backend) {
  return IsSystemColor(color) ? backend.SystemColor(color) : color;
}

}  // namespace toolkit::web
