#include "Win32Backend.h"

#include <algorithm>
#include <functional>

#include "Forms.h"
#include "Gdi.h"

namespace toolkit::win32 {

namespace {

constexpr UINT kRunPosted = WM_APP + 1;

// An icon from a picture of the class library (0xAARRGGBB rows, top first).
HICON IconFrom(const TRasterImage& image) {
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = image.width;
  header.bV5Height = -image.height;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00FF0000;
  header.bV5GreenMask = 0x0000FF00;
  header.bV5BlueMask = 0x000000FF;
  header.bV5AlphaMask = 0xFF000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (!colour) return nullptr;
  std::copy(image.pixels.begin(), image.pixels.end(), static_cast<std::uint32_t*>(bits));
  HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, nullptr);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(colour);
  DeleteObject(mask);
  return icon;
}

// The size among `sizes` nearest to `side`, larger ones first.
const TRasterImage* NearestSize(const std::vector<TRasterImage>& sizes, int side) {
  const TRasterImage* best = nullptr;
  for (const TRasterImage& s : sizes) {
    if (s.width <= 0 || s.height <= 0) continue;
    if (!best) {
      best = &s;
      continue;
    }
    const bool fits = s.width >= side;
    const bool best_fits = best->width >= side;
    if (fits != best_fits ? fits : (fits ? s.width < best->width : s.width > best->width)) best = &s;
  }
  return best;
}

}  // namespace

int SystemDpi() {
  const UINT dpi = GetDpiForSystem();
  return dpi > 0 ? static_cast<int>(dpi) : kDesignDpi;
}

Win32Backend::Win32Backend() {
  // Where the manifest's awareness is not read (an older loader, a test
  // program without the manifest), ask for it here.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  WNDCLASSEXW messenger_class{};
  messenger_class.cbSize = sizeof messenger_class;
  messenger_class.lpfnWndProc = &Win32Backend::MessengerProcedure;
  messenger_class.hInstance = GetModuleHandleW(nullptr);
  messenger_class.lpszClassName = L"ZorvelaMessenger";
  RegisterClassExW(&messenger_class);
  messenger_ = CreateWindowExW(0, L"ZorvelaMessenger", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               GetModuleHandleW(nullptr), this);
  measure_dc_ = CreateCompatibleDC(nullptr);
}

Win32Backend::~Win32Backend() {
  std::vector<Peer*> windows;
  for (const auto& [control, peer] : peers_)
    if (!peer->Parent()) windows.push_back(peer.get());
  for (Peer* window : windows) Forget(window);
  if (messenger_) DestroyWindow(messenger_);
  if (measure_dc_) DeleteDC(measure_dc_);
  if (big_icon_) DestroyIcon(big_icon_);
  if (small_icon_) DestroyIcon(small_icon_);
  ReleaseFonts();
}

Peer* Win32Backend::PeerFor(const TControl* control) const {
  const auto it = peers_.find(control);
  return it == peers_.end() ? nullptr : it->second.get();
}

HWND Win32Backend::WindowFor(const TForm* form) const {
  auto* peer = dynamic_cast<FormPeer*>(PeerFor(form));
  return peer ? peer->Handle() : nullptr;
}

HWND Win32Backend::OwnerFor(const TForm* form) const {
  if (form->Modal()) return form->ModalOwner() ? WindowFor(form->ModalOwner()) : nullptr;
  // Another window that no window owns already has the taskbar entry.
  for (const auto& [control, peer] : peers_) {
    if (control == form || peer->Parent()) continue;
    auto* other = static_cast<FormPeer*>(peer.get());
    if (other->Handle() && !GetWindow(other->Handle(), GW_OWNER) && !other->FormControl()->Modal())
      return other->Handle();
  }
  return nullptr;
}

// -------------------------------------------------------------------- time

Nanos Win32Backend::Now() { return DeadlineClock::Now(); }

void Win32Backend::WakeAt(std::optional<Nanos> deadline) { clock_.WakeAt(deadline); }

void Win32Backend::TimerFired() {
  clock_.Fired();
  BackendClient* client = Client();
  if (!client) return;
  client->TimerDue();
  // A wake-up with no timer due leaves the countdown unarmed: aim it again.
  if (!clock_.Armed())
    if (const auto next = client->NextTimerDeadline()) WakeAt(next);
}

void Win32Backend::ProcessMessages() {
  // A due tick goes first, so that a stream of input cannot hold it back.
  if (WaitForSingleObject(clock_.Handle(), 0) == WAIT_OBJECT_0) {
    TimerFired();
    return;
  }
  MSG message;
  if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    Dispatch(message);
    return;
  }
  const HANDLE timer = clock_.Handle();
  const DWORD woke = MsgWaitForMultipleObjectsEx(1, &timer, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (woke == WAIT_OBJECT_0) {
    TimerFired();
    return;
  }
  if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) Dispatch(message);
}

void Win32Backend::Dispatch(MSG& message) {
  if (message.message == WM_QUIT) {
    if (BackendClient* client = Client()) client->Terminate();
    return;
  }
  for (HWND dialog : dialogs_)
    if (IsDialogMessageW(dialog, &message)) return;
  // Escape in a text box is the window's: it leaves a lesson from anywhere.
  if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
    HWND root = GetAncestor(message.hwnd, GA_ROOT);
    if (root && root != message.hwnd) message.hwnd = root;
  }
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void Win32Backend::Post(std::function<void()> action) {
  posted_.push_back(std::move(action));
  PostMessageW(messenger_, kRunPosted, 0, 0);
}

void Win32Backend::RunPosted() {
  if (posted_.empty()) return;
  std::function<void()> action = std::move(posted_.front());
  posted_.pop_front();
  action();
}

LRESULT CALLBACK Win32Backend::MessengerProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  if (message == kRunPosted)
    if (auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      backend->RunPosted();
      return 0;
    }
  return DefWindowProcW(window, message, wparam, lparam);
}

// ----------------------------------------------------------------- display

TSize Win32Backend::PrimaryScreenSize() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor)) return {};
  const int dpi = SystemDpi();
  return {Unscale(monitor.rcMonitor.right - monitor.rcMonitor.left, dpi),
          Unscale(monitor.rcMonitor.bottom - monitor.rcMonitor.top, dpi)};
}

TRect Win32Backend::DesktopRect() {
  const int dpi = SystemDpi();
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return ::Bounds(Unscale(left, dpi), Unscale(top, dpi), Unscale(GetSystemMetrics(SM_CXVIRTUALSCREEN), dpi),
                Unscale(GetSystemMetrics(SM_CYVIRTUALSCREEN), dpi));
}

TColor Win32Backend::SystemColor(TColor system_color) {
  int index = -1;
  switch (system_color) {
    case clBtnFace: index = COLOR_BTNFACE; break;
    case clWindowText: index = COLOR_WINDOWTEXT; break;
    case clWindow: index = COLOR_WINDOW; break;
    default: return clBlack;
  }
  const COLORREF c = GetSysColor(index);
  return RGBColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

TSize Win32Backend::TextExtent(const TFont& font, const std::string& text) {
  // Measured at the design density: the class library lays out in its pixels.
  HGDIOBJ old = SelectObject(measure_dc_, FontFor(font, kDesignDpi));
  const std::wstring wide = Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(measure_dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(measure_dc_, &metrics);
  SelectObject(measure_dc_, old);
  return {static_cast<int>(size.cx), static_cast<int>(metrics.tmHeight)};
}

std::string Win32Backend::ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n < path.size()) {
      path.resize(n);
      break;
    }
    path.resize(path.size() * 2);
  }
  return Utf8(path);
}

void Win32Backend::SetApplicationIcon(const std::vector<TRasterImage>& sizes) {
  if (big_icon_) DestroyIcon(big_icon_);
  if (small_icon_) DestroyIcon(small_icon_);
  big_icon_ = small_icon_ = nullptr;
  if (const TRasterImage* big = NearestSize(sizes, GetSystemMetrics(SM_CXICON))) big_icon_ = IconFrom(*big);
  if (const TRasterImage* small = NearestSize(sizes, GetSystemMetrics(SM_CXSMICON))) small_icon_ = IconFrom(*small);
  for (const auto& [control, peer] : peers_)
    if (auto* form = dynamic_cast<FormPeer*>(peer.get()); form && form->Handle()) {
      if (big_icon_) SendMessageW(form->Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon_));
      if (small_icon_) SendMessageW(form->Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
    }
}

// ----------------------------------------------------------------- windows

void Win32Backend::ControlChanged(TControl* control) { dirty_.insert(control); }

void Win32Backend::ControlDestroyed(TControl* control) {
  dirty_.erase(control);
  if (activated_form_ == control) activated_form_ = nullptr;
  if (Peer* peer = PeerFor(control)) Forget(peer);
}

void Win32Backend::ReleaseForm(TForm* form) {
  if (activated_form_ == form) activated_form_ = nullptr;
  Peer* peer = PeerFor(form);
  if (!peer) return;
  // The release may come from inside one of the window's own handlers: the
  // window goes once the loop is back.
  if (HWND window = WindowFor(form)) {
    // The window it belonged to takes the activation over before it hides,
    // as it would from a closing dialog; otherwise no window of the program
    // would be active.
    HWND owner = GetWindow(window, GW_OWNER);
    if (Peer* owner_peer = owner ? PeerFor(FormOwning(owner)) : nullptr) owner_peer->Mirror();
    const HWND active = GetActiveWindow();
    if (owner && IsWindowEnabled(owner) && (active == window || !active)) SetForegroundWindow(owner);
    ShowWindow(window, SW_HIDE);
  }
  // Children first, so that a text box's window goes before its form's.
  std::function<void(Peer*)> take = [&](Peer* p) {
    for (Peer* child : p->Children()) take(child);
    if (TControl* control = p->Control()) {
      auto it = peers_.find(control);
      if (it != peers_.end()) {
        released_.push_back(std::move(it->second));
        peers_.erase(it);
      }
    }
    p->Unlink();
  };
  take(peer);
  Post([this] {
    for (auto& p : released_) p.reset();
    released_.clear();
  });
}

const TForm* Win32Backend::FormOwning(HWND window) const {
  for (const auto& [control, peer] : peers_)
    if (!peer->Parent() && static_cast<FormPeer*>(peer.get())->Handle() == window)
      return static_cast<const TForm*>(control);
  return nullptr;
}

void Win32Backend::Forget(Peer* peer) {
  // Children first: a text box's window goes before its form's.
  for (Peer* child : std::vector<Peer*>(peer->Children())) Forget(child);
  if (Peer* parent = peer->Parent()) {
    auto& siblings = parent->Children();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), peer), siblings.end());
    if (FormPeer* form = parent->Form()) {
      form->PeerGone(peer);
      form->InvalidateLogical(peer->RectInForm());
    }
  }
  if (TControl* control = peer->Control()) peers_.erase(control);
}

Peer* Win32Backend::CreatePeers(TControl* control, Peer* parent) {
  std::unique_ptr<Peer> made = NewPeer(control, *this);
  if (!made) return nullptr;
  Peer* peer = made.get();
  peers_[control] = std::move(made);
  peer->SetParent(parent);
  if (parent) parent->Children().push_back(peer);
  peer->Mirror();
  if (auto* container = dynamic_cast<TWinControl*>(control)) {
    for (TControl* child : container->Controls()) CreatePeers(child, peer);
    Restack(container);
  }
  return peer;
}

void Win32Backend::Restack(const TWinControl* parent) {
  Peer* parent_peer = PeerFor(parent);
  if (!parent_peer) return;
  auto& children = parent_peer->Children();
  children.clear();
  for (const bool windowed : {false, true})
    for (const TControl* child : parent->Controls())
      if (child->IsWindowed() == windowed)
        if (Peer* p = PeerFor(child); p && p->Parent() == parent_peer) children.push_back(p);
  if (FormPeer* form = parent_peer->Form()) form->InvalidateLogical(parent_peer->RectInForm());
}

void Win32Backend::Flush() {
  if (!Client()) {
    dirty_.clear();
    return;
  }
  const std::vector<TControl*> dirty(dirty_.begin(), dirty_.end());
  dirty_.clear();

  std::set<TForm*> windows_to_update;
  std::set<const TWinControl*> to_restack;
  std::set<TControl*> applied;
  for (TControl* control : dirty) {
    if (applied.count(control)) continue;
    TForm* form = control->ParentForm();
    if (!form) continue;  // on no window: nothing shows it
    if (!PeerFor(form)) {
      // A window gets its peers when it is first shown; one never shown
      // costs nothing.
      if (!form->Visible()) continue;
      CreatePeers(form, nullptr);
      std::function<void(TControl*)> mark = [&](TControl* c) {
        applied.insert(c);
        if (auto* w = dynamic_cast<TWinControl*>(c))
          for (TControl* child : w->Controls()) mark(child);
      };
      mark(form);
      windows_to_update.insert(form);
      continue;
    }
    if (control == form) {
      PeerFor(form)->Mirror();
      windows_to_update.insert(form);
      continue;
    }
    Peer* parent_peer = PeerFor(control->Parent());
    Peer* peer = PeerFor(control);
    if (peer && peer->Parent() != parent_peer) {
      // Moved to another parent, or off every shown one.
      Forget(peer);
      peers_.erase(control);
      peer = nullptr;
      if (!parent_peer) continue;
    }
    if (!peer) {
      // New on a window already shown; its parent, if new as well, brings it.
      if (!parent_peer) continue;
      CreatePeers(control, parent_peer);
      to_restack.insert(control->Parent());
    } else {
      peer->Mirror();
    }
    applied.insert(control);
  }
  for (const TWinControl* parent : to_restack) Restack(parent);

  // Windows appear last, with everything on them already in place.
  std::vector<FormPeer*> shown;
  for (TForm* form : windows_to_update)
    if (auto* peer = dynamic_cast<FormPeer*>(PeerFor(form))) {
      peer->ShowWindowNow(form->Visible());
      if (form->Visible()) shown.push_back(peer);
    }
  ActivateForm();
  // What the handler changed is on the screen before the next message is
  // handled: a stream of ticks cannot starve painting.
  for (const auto& [control, peer] : peers_)
    if (!peer->Parent()) static_cast<FormPeer*>(peer.get())->PaintNow();
}

void Win32Backend::ActivateForm() {
  TForm* active = Client()->ActiveForm();
  if (active == activated_form_) return;
  if (!active) {
    activated_form_ = nullptr;
    return;
  }
  auto* peer = dynamic_cast<FormPeer*>(PeerFor(active));
  if (!peer || !peer->Handle() || !IsWindowVisible(peer->Handle())) return;  // once it shows
  activated_form_ = active;
  peer->Activate();
  // The window system may still be handing the activation between the
  // windows that just closed; once it is done, the form takes it for good.
  Post([this, active] {
    if (activated_form_ != active) return;
    if (auto* form = dynamic_cast<FormPeer*>(PeerFor(active)); form && GetForegroundWindow() != form->Handle())
      form->Activate();
  });
}

}  // namespace toolkit::win32
