#include "Win32Backend.h"

#include <algorithm>
#include <functional>

#include "Forms.h"
#include "Gdi.h"

namespace toolkit::win32 {

namespace {

constexpr UINT kRunPosted = WM_APP + 1;
// After a window was resized without a change of the display in sight, the
// display is looked at again this often, this many times: Wine resizes a
// full-screen window before its own record of the monitors has the new size.
constexpr UINT_PTR kDisplayCheckTimer = 1;
constexpr UINT kDisplayCheckMs = 100;
constexpr int kDisplayChecks = 20;

// An icon from a picture of the class library (0xAARRGGBB rows, top first).
HICON IconFrom(const TRasterImage& image) {
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof header;
  header.bV5Width = image.width;
  header.bV5Height = -image.height;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  // With explicit masks the header can declare the alpha channel, which plain BI_RGB does not.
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
  // Needs exactly width times height pixels: rows of 32-bit pixels have no padding, so one
  // straight copy fills the bitmap.
  std::copy(image.pixels.begin(), image.pixels.end(), static_cast<std::uint32_t*>(bits));
  HBITMAP mask = CreateBitmap(image.width, image.height, 1, 1, nullptr);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour;
  info.hbmMask = mask;
  HICON icon = CreateIconIndirect(&info);
  // CreateIconIndirect copies both bitmaps, so they are still ours to delete, whether or not it
  // succeeded.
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
    // A size that reaches `side` beats one that does not; among those that reach it the smallest
    // wins, otherwise the largest. For side 40 and sizes 16, 32, 48, 256, best goes 16, 32, 48 and
    // stays there.
    if (fits != best_fits ? fits : (fits ? s.width < best->width : s.width > best->width)) best = &s;
  }
  return best;
}

// The device name of the primary monitor, or "" when there is none.
std::wstring PrimaryDevice() {
  MONITORINFOEXW monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor)) return {};
  return monitor.szDevice;
}

// The top-left corner of the monitor of that device name, if one is there.
std::optional<POINT> MonitorCorner(const std::wstring& device) {
  struct Search {
    const std::wstring& device;
    std::optional<POINT> corner;
  } search{device, std::nullopt};
  if (device.empty()) return std::nullopt;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR handle, HDC, LPRECT, LPARAM data) -> BOOL {
        auto& s = *reinterpret_cast<Search*>(data);
        MONITORINFOEXW monitor{};
        monitor.cbSize = sizeof monitor;
        if (GetMonitorInfoW(handle, &monitor) && s.device == monitor.szDevice) {
          s.corner = POINT{monitor.rcMonitor.left, monitor.rcMonitor.top};
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.corner;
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
  primary_device_ = PrimaryDevice();
  reported_primary_ = PrimaryScreenSize();
  reported_desktop_ = DesktopRect();
}

Win32Backend::~Win32Backend() {
  // The peers went with the application object's sync.
  released_.clear();
  if (messenger_) DestroyWindow(messenger_);
  if (measure_dc_) DeleteDC(measure_dc_);
  if (big_icon_) DestroyIcon(big_icon_);
  if (small_icon_) DestroyIcon(small_icon_);
  ReleaseFonts();
}

HWND Win32Backend::WindowFor(const TForm* form) const {
  auto* peer = dynamic_cast<FormPeer*>(PeerFor(form));
  return peer ? peer->Handle() : nullptr;
}

HWND Win32Backend::OwnerFor(const TForm* form) const {
  if (form->Modal()) return form->ModalOwner() ? WindowFor(form->ModalOwner()) : nullptr;
  // Another window that no window owns already has the taskbar entry.
  for (toolkit::Peer* window : Windows()) {
    if (window->Control() == form) continue;
    auto* other = static_cast<FormPeer*>(window);
    // Passes over forms without a window yet, windows that are themselves owned, and modal forms.
    if (other->Handle() && !GetWindow(other->Handle(), GW_OWNER) && !other->FormControl()->Modal())
      return other->Handle();
  }
  return nullptr;
}

// -------------------------------------------------------------------- time

Nanos Win32Backend::Now() { return DeadlineClock::Now(); }

void Win32Backend::ArmWakeUp(std::optional<Nanos> deadline) { clock_.WakeAt(deadline); }

void Win32Backend::TimerFired() {
  clock_.Fired();
  WokeUp();
}

// Handles at most one timer wake-up or one message, so the caller has to call it repeatedly.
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
  // MWMO_INPUTAVAILABLE makes the wait return for input that is already queued but was seen by an
  // earlier peek; without it the loop could sleep on top of it. The timer is handle 0, so any
  // other result leads to the peek below.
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
  // When IsDialogMessageW returns true it has already processed the message, which must not be
  // dispatched again. Returning at once also leaves the set alone after a handler that may have
  // removed a dialog from it.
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
  // Queued before the message is posted, one message for each action, so actions run in the order
  // they were given.
  posted_.push_back(std::move(action));
  PostMessageW(messenger_, kRunPosted, 0, 0);
}

void Win32Backend::RunPosted() {
  if (posted_.empty()) return;
  // Taken off the queue before it runs: the action may post more, or run a message loop of its own
  // that comes back here, and must not be found a second time.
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
  if (message == WM_TIMER && wparam == kDisplayCheckTimer)
    if (auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
      KillTimer(window, kDisplayCheckTimer);
      backend->ReportDisplay();
      return 0;
    }
  return DefWindowProcW(window, message, wparam, lparam);
}

// ----------------------------------------------------------------- display

void Win32Backend::DisplayMayHaveChanged(bool density_changed, bool window_resized) {
  density_changed_ = density_changed_ || density_changed;
  if (window_resized) display_checks_left_ = kDisplayChecks;
  if (display_report_pending_) return;
  display_report_pending_ = true;
  Post([this] { ReportDisplay(); });
}

void Win32Backend::ReportDisplay() {
  display_report_pending_ = false;
  const std::wstring device = PrimaryDevice();
  const TSize primary = PrimaryScreenSize();
  const TRect desktop = DesktopRect();
  if (!density_changed_ && device == primary_device_ && primary == reported_primary_ &&
      desktop == reported_desktop_) {
    if (display_checks_left_ > 0) {
      --display_checks_left_;
      SetTimer(messenger_, kDisplayCheckTimer, kDisplayCheckMs, nullptr);
    }
    return;
  }
  density_changed_ = false;
  display_checks_left_ = 0;
  reported_primary_ = primary;
  reported_desktop_ = desktop;
  // The system keeps a window on its monitor when another monitor becomes
  // the primary: a window that lay at p from the old primary's corner lies
  // at p from where that monitor is now.
  TPoint shift{};
  if (const std::optional<POINT> corner = MonitorCorner(primary_device_)) {
    const int dpi = SystemDpi();
    shift = {Unscale(corner->x, dpi), Unscale(corner->y, dpi)};
  }
  primary_device_ = device;
  // The same bounds may now name another place or size: every form is
  // placed afresh (TForm::DisplayChanged).
  if (BackendClient* client = Client()) client->DisplayChanged(shift);
}

TSize Win32Backend::PrimaryScreenSize() {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor)) return {};
  const int dpi = SystemDpi();
  // At twice the design density a monitor 3840 pixels wide is reported as 1920.
  return {Unscale(monitor.rcMonitor.right - monitor.rcMonitor.left, dpi),
          Unscale(monitor.rcMonitor.bottom - monitor.rcMonitor.top, dpi)};
}

TRect Win32Backend::DesktopRect() {
  const int dpi = SystemDpi();
  // Left and top are negative when a monitor lies to the left of or above the primary one.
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
  // The width is the text's but the height is the font's, so an empty text still has the height of
  // a line.
  return {static_cast<int>(size.cx), static_cast<int>(metrics.tmHeight)};
}

std::string Win32Backend::ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path that does not fit is cut and the full buffer size returned, so n equal to the size
    // means try again with double the room, 260 then 520. A failed call returns 0 and gives an
    // empty path.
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
  for (toolkit::Peer* window : Windows())
    if (auto* form = static_cast<FormPeer*>(window); form->Handle()) {
      // The window does not take ownership of the icon; the backend keeps it and destroys it.
      if (big_icon_) SendMessageW(form->Handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big_icon_));
      if (small_icon_) SendMessageW(form->Handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small_icon_));
    }
}

// ----------------------------------------------------------------- windows

void Win32Backend::DisposeLater(std::vector<std::unique_ptr<toolkit::Peer>> peers) {
  // Children first, so that a text box's window goes before its form's.
  for (auto& peer : peers) released_.push_back(std::move(peer));
  Post([this] {
    // Reset one by one because clear() alone does not promise the order in which elements are
    // destroyed.
    for (auto& peer : released_) peer.reset();
    released_.clear();
  });
}

const TForm* Win32Backend::FormOwning(HWND window) const {
  for (toolkit::Peer* peer : Windows())
    if (static_cast<FormPeer*>(peer)->Handle() == window) return static_cast<const TForm*>(peer->Control());
  return nullptr;
}

void Win32Backend::Synced() {
  for (toolkit::Peer* window : Windows()) static_cast<FormPeer*>(window)->PaintNow();
}

}  // namespace toolkit::win32
