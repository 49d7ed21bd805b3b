// A form's window: its frame, title, place and density, the back buffer its
// windowless controls are drawn into, and the mouse and keys it hears.
#include "Peer.h"

#include <algorithm>

#include "Accessible.h"
#include "Gdi.h"
#include "Win32Backend.h"

// Its message crackers only after the C++ library: they are macros.
#include <windowsx.h>

namespace toolkit::win32 {

namespace {

// Frames as designed; none can be resized, since the class library hears of
// no resizing. The system draws them, not the class library: a Windows user
// expects the title bar and close box of the desktop's own theme.
DWORD StyleFor(TFormBorderStyle style) {
  switch (style) {
    case TFormBorderStyle::bsNone: return WS_POPUP;
    case TFormBorderStyle::bsDialog: return WS_POPUP | WS_CAPTION | WS_SYSMENU;
    case TFormBorderStyle::bsSingle:
    case TFormBorderStyle::bsSizeable: break;
  }
  return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
}

DWORD ExtendedStyleFor(TFormBorderStyle style) {
  return style == TFormBorderStyle::bsDialog ? WS_EX_DLGMODALFRAME : 0;
}

TShiftState CurrentShift() {
  return (GetKeyState(VK_SHIFT) < 0 ? ssShift : 0u) | (GetKeyState(VK_MENU) < 0 ? ssAlt : 0u) |
         (GetKeyState(VK_CONTROL) < 0 ? ssCtrl : 0u);
}

}  // namespace

FormPeer::FormPeer(TForm* form, toolkit::Peer*, Win32Backend& backend) : PaintedPeer(form, backend) {}

FormPeer::~FormPeer() {
  if (window_) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (buffer_dc_) {
    SelectObject(buffer_dc_, buffer_old_);
    DeleteDC(buffer_dc_);
  }
  if (buffer_) DeleteObject(buffer_);
}

const wchar_t* FormPeer::WindowClass() {
  static const wchar_t* const name = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.style = CS_DBLCLKS;
    window_class.lpfnWndProc = &FormPeer::WindowProcedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hIcon = LoadIconW(GetModuleHandleW(nullptr), L"MAINICON");
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // No background brush: the form paints every pixel itself.
    window_class.lpszClassName = L"ZorvelaForm";
    RegisterClassExW(&window_class);
    return L"ZorvelaForm";
  }();
  return name;
}

void FormPeer::Create() {
  TForm& form = *FormControl();
  Win32Backend& backend = win32_;
  modal_ = form.Modal();
  HWND owner = backend.OwnerFor(&form);
  DWORD style = StyleFor(form.BorderStyle()) | WS_CLIPCHILDREN;
  // A window no other window owns is the program's taskbar entry.
  DWORD ex_style = ExtendedStyleFor(form.BorderStyle()) | (owner ? 0 : WS_EX_APPWINDOW);
  dpi_ = SystemDpi();
  window_ = CreateWindowExW(ex_style, WindowClass(), Wide(form.Caption()).c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner,
                            nullptr, GetModuleHandleW(nullptr), this);
  if (!window_) return;
  dpi_ = static_cast<int>(GetDpiForWindow(window_));
  if (dpi_ <= 0) dpi_ = SystemDpi();
  if (HICON big = backend.BigIcon()) SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  if (HICON small = backend.SmallIcon())
    SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
}

void FormPeer::MirrorText() {
  if (window_) SetWindowTextW(window_, Wide(FormControl()->Caption()).c_str());
}

std::wstring FormPeer::AccessibleName() const { return window_ ? WindowText(window_) : std::wstring(); }

void FormPeer::MirrorPlacement() {
  // The window is made with its title.
  if (!window_) Create();
  if (!window_) return;
  Place();
  // The backend shows and hides windows once everything on them is in place.
}

void FormPeer::MirrorInput() {
  if (!window_) return;
  const bool enabled = FormControl()->Enabled();
  if (static_cast<bool>(IsWindowEnabled(window_)) != enabled) EnableWindow(window_, enabled);
}

void FormPeer::Place() {
  const TForm& form = *FormControl();
  const TPoint origin = form.ClientOrigin();
  const TRect client = ::Bounds(origin.X, origin.Y, form.ClientWidth(), form.ClientHeight());
  const int system_dpi = SystemDpi();
  // Screen positions are in the primary monitor's pixels; the client size is
  // drawn at the window's own density.
  RECT r{Scale(client.Left, system_dpi), Scale(client.Top, system_dpi), 0, 0};
  r.right = r.left + Scale(client.Width(), dpi_);
  r.bottom = r.top + Scale(client.Height(), dpi_);
  // A borderless window over the whole primary screen covers its monitor
  // exactly, taskbar included, whatever the rounding.
  const TSize screen = backend_.PrimaryScreenSize();
  const bool full_screen = form.BorderStyle() == TFormBorderStyle::bsNone && client.Left == 0 &&
                           client.Top == 0 && client.Width() == screen.cx && client.Height() == screen.cy;
  if (full_screen) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    r = monitor.rcMonitor;
  }
  // The window system's frame may differ from the one reckoned with below,
  // and the client area then lands a few pixels off the form's place: not a
  // move to report, or the form would creep by as much at every placing.
  placing_ = true;
  const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
  const DWORD ex_style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
  const SIZE wanted{r.right - r.left, r.bottom - r.top};
  AdjustWindowRectExForDpi(&r, style, FALSE, ex_style, static_cast<UINT>(dpi_));
  SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
  // The frame the system draws may differ from the one it reckons with (a
  // dialog frame under some window managers): the client area is what the
  // layout was designed for, so the window grows by the difference.
  RECT drawn{};
  GetClientRect(window_, &drawn);
  const LONG dx = wanted.cx - drawn.right;
  const LONG dy = wanted.cy - drawn.bottom;
  if (dx != 0 || dy != 0)
    SetWindowPos(window_, nullptr, r.left, r.top, r.right - r.left + dx, r.bottom - r.top + dy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  placing_ = false;
}

void FormPeer::ReportMoveLater() {
  // From the loop, not from inside the sync that may be placing another
  // window; by then the window may have moved on, and its place then is
  // the one told.
  TForm* form = FormControl();
  Win32Backend& backend = win32_;
  backend.Post([&backend, form] {
    auto* peer = dynamic_cast<FormPeer*>(backend.PeerFor(form));
    BackendClient* client = backend.Client();
    if (!peer || !client || !peer->window_ || !IsWindowVisible(peer->window_) || IsIconic(peer->window_)) return;
    // Screen positions count from the primary monitor's corner, in its
    // pixels, as Place gives them.
    POINT origin{0, 0};
    ClientToScreen(peer->window_, &origin);
    const int system_dpi = SystemDpi();
    const FrameExtents frame = form->Frame();
    client->WindowMoved(form, {Unscale(origin.x, system_dpi) - frame.left, Unscale(origin.y, system_dpi) - frame.top});
  });
}

void FormPeer::MirrorLook() {
  PaintedPeer::MirrorLook();
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

void FormPeer::ShowWindow(bool show) {
  if (!window_) return;
  if (show == static_cast<bool>(IsWindowVisible(window_))) return;
  ::ShowWindow(window_, show ? SW_SHOWNORMAL : SW_HIDE);
}

bool FormPeer::Activate() {
  if (!window_ || !IsWindowVisible(window_)) return false;  // once it shows
  BringForward();
  // The window system may still be handing the activation between the
  // windows that just closed; once it is done, the form takes it for good.
  const TForm* form = FormControl();
  Win32Backend& backend = win32_;
  backend.Post([&backend, form] {
    if (backend.ActivatedForm() != form) return;
    if (auto* peer = dynamic_cast<FormPeer*>(backend.PeerFor(form)); peer && GetForegroundWindow() != peer->Handle())
      peer->BringForward();
  });
  return true;
}

void FormPeer::BringForward() {
  if (!window_ || !IsWindowVisible(window_)) return;
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
  SetFocus(window_);
}

void FormPeer::Withdraw() {
  if (!window_) return;
  // The window it belonged to takes the activation over before it hides, as
  // it would from a closing dialog; otherwise no window of the program would
  // be active.
  HWND owner = GetWindow(window_, GW_OWNER);
  if (Peer* owner_peer = owner ? win32_.PeerFor(win32_.FormOwning(owner)) : nullptr) owner_peer->Mirror(Facet::kInput);
  const HWND active = GetActiveWindow();
  if (owner && IsWindowEnabled(owner) && (active == window_ || !active)) SetForegroundWindow(owner);
  ::ShowWindow(window_, SW_HIDE);
}

void FormPeer::InvalidateLogical(const TRect& rect) {
  if (!window_ || rect.Width() <= 0 || rect.Height() <= 0) return;
  const RECT r = ScaleRect(rect, dpi_);
  InvalidateRect(window_, &r, FALSE);
}

void FormPeer::PaintNow() {
  if (window_ && IsWindowVisible(window_)) UpdateWindow(window_);
}

void FormPeer::PeerGone(Peer* peer) {
  const bool pressing = pointer_.Pressing();
  pointer_.Forget(peer);
  if (pressing && !pointer_.Pressing() && GetCapture() == window_) ReleaseCapture();
}

// ---------------------------------------------------------------- painting

void FormPeer::OnPaint() {
  PAINTSTRUCT ps;
  HDC screen = BeginPaint(window_, &ps);
  RECT client;
  GetClientRect(window_, &client);
  const SIZE size{client.right, client.bottom};
  if (size.cx > 0 && size.cy > 0) {
    if (!buffer_dc_ || size.cx != buffer_size_.cx || size.cy != buffer_size_.cy) {
      if (!buffer_dc_) {
        buffer_dc_ = CreateCompatibleDC(screen);
      } else {
        SelectObject(buffer_dc_, buffer_old_);
        DeleteObject(buffer_);
      }
      buffer_ = CreateCompatibleBitmap(screen, size.cx, size.cy);
      buffer_old_ = SelectObject(buffer_dc_, buffer_);
      buffer_size_ = size;
    }
    // Everything is drawn into the back buffer first, and the damaged part
    // reaches the screen in one copy: no control is ever seen half drawn.
    const int saved = SaveDC(buffer_dc_);
    IntersectClipRect(buffer_dc_, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
    Paint(buffer_dc_, client, TRect{0, 0, Unscale(client.right, dpi_), Unscale(client.bottom, dpi_)}, dpi_);
    PaintTree(buffer_dc_, *this, POINT{0, 0});
    RestoreDC(buffer_dc_, saved);
    BitBlt(screen, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
           ps.rcPaint.bottom - ps.rcPaint.top, buffer_dc_, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
  }
  EndPaint(window_, &ps);
}

void FormPeer::PaintTree(HDC dc, Peer& parent, POINT origin) {
  for (Peer* child : parent.Children()) {
    if (!child->Visible() || child->OwnWindow()) continue;
    const TRect& b = child->Bounds();
    const TRect logical = ::Bounds(static_cast<int>(origin.x) + b.Left, static_cast<int>(origin.y) + b.Top, b.Width(),
                                 b.Height());
    const RECT area = ScaleRect(logical, dpi_);
    if (!RectVisible(dc, &area)) continue;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    child->Paint(dc, area, logical, dpi_);
    PaintTree(dc, *child, POINT{logical.Left, logical.Top});
    RestoreDC(dc, saved);
  }
}

// ------------------------------------------------------------------- input

void FormPeer::OnMouseMove(TPoint point) {
  if (!tracking_leave_) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window_;
    tracking_leave_ = TrackMouseEvent(&track) != FALSE;
  }
  pointer_.Move(point);
}

void FormPeer::OnMouseLeave() {
  tracking_leave_ = false;
  pointer_.Leave();
}

LRESULT CALLBACK FormPeer::WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* peer = static_cast<FormPeer*>(create->lpCreateParams);
    peer->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
  }
  auto* peer = reinterpret_cast<FormPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!peer) return DefWindowProcW(window, message, wparam, lparam);
  return peer->Handle(message, wparam, lparam);
}

LRESULT FormPeer::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  const auto logical_point = [&] {
    return TPoint{Unscale(GET_X_LPARAM(lparam), dpi_), Unscale(GET_Y_LPARAM(lparam), dpi_)};
  };
  switch (message) {
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_CLOSE: {
      // The window stays; the form decides whether to close, and hides it.
      BackendClient* client = backend_.Client();
      if (client && Control()) client->CloseRequested(FormControl());
      return 0;
    }
    case WM_MOUSEMOVE:
      OnMouseMove(logical_point());
      return 0;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pointer_.Press(logical_point());
      // The release comes to the window wherever the pointer is let go.
      if (pointer_.Pressing()) SetCapture(window_);
      return 0;
    case WM_LBUTTONUP:
      if (!pointer_.Pressing()) return 0;
      if (GetCapture() == window_) ReleaseCapture();
      pointer_.Release(logical_point());
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lparam) == HTCLIENT) {
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(window_, &p);
        toolkit::Peer* peer = pointer_.ControlAt(TPoint{Unscale(p.x, dpi_), Unscale(p.y, dpi_)});
        // A windowless control with no cursor of its own shows its parent's.
        TCursor cursor = TCursor::crDefault;
        for (toolkit::Peer* c = peer; c && cursor == TCursor::crDefault; c = c->Parent())
          if (TControl* control = c->Control()) cursor = control->Cursor();
        SetCursor(LoadCursorW(nullptr, cursor == TCursor::crNo ? IDC_NO : IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const TKey key = NamedKey(static_cast<unsigned>(wparam));
      if (key == 0) break;
      const TShiftState shift = CurrentShift();
      Report([key, shift](TControl& c) { c.AsForm()->KeyDown(key, shift); });
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
      // A control with a window of its own asks its form for its colours.
      auto* child = reinterpret_cast<Peer*>(GetWindowLongPtrW(reinterpret_cast<HWND>(lparam), GWLP_USERDATA));
      if (child)
        if (HBRUSH brush = child->ColourWindow(reinterpret_cast<HDC>(wparam)))
          return reinterpret_cast<LRESULT>(brush);
      break;
    }
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wparam);
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      const std::function<void(Peer&)> tell = [&](Peer& p) {
        p.DensityChanged();
        for (Peer* child : p.Children()) tell(*child);
      };
      tell(*this);
      InvalidateRect(window_, nullptr, FALSE);
      win32_.DisplayMayHaveChanged(true);
      return 0;
    }
    case WM_DISPLAYCHANGE:
      // Sent to every top-level window: the backend tells the class library
      // once, and the forms are refitted from there.
      win32_.DisplayMayHaveChanged(false);
      break;
    case WM_WINDOWPOSCHANGED: {
      // Wine sends no WM_DISPLAYCHANGE when the X server's display changes,
      // only the window manager's refit of a full-screen window: a window
      // moved or sized may mean the display changed.
      const auto* position = reinterpret_cast<const WINDOWPOS*>(lparam);
      win32_.DisplayMayHaveChanged(false, (position->flags & SWP_NOSIZE) == 0);
      // Moved by its user or by the window system, not by Place: the form
      // takes the place.
      if ((position->flags & SWP_NOMOVE) == 0 && !placing_) ReportMoveLater();
      break;
    }
    case WM_GETOBJECT:
      if (const LRESULT answer = AnswerAccessibility(*this, wparam, lparam)) return answer;
      break;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

namespace {

const PeerRegistration<TForm, FormPeer> kFormPeer;

}  // namespace

}  // namespace toolkit::win32
