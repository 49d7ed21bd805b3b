/*
 * Shows a message box as a popup window with the system's own static text and buttons, and returns
 * the result of the button chosen. Win32Backend::MessageBox keeps the box on its stack and calls
 * Run, which creates the window, lays it out, registers it as a dialog with the backend and pumps
 * messages until an answer is recorded or the window is gone. Because it is registered, the
 * backend's Dispatch offers it each message through IsDialogMessageW, and keys come back to the
 * window procedure as commands. The procedure only records the answer; the destructor takes the
 * window down once the loop has ended.
 */
#include "MessageBoxWindow.h"

#include <algorithm>
#include <vector>

#include "Gdi.h"
#include "MessageBoxLayout.h"
#include "Win32Backend.h"

namespace toolkit::win32 {

namespace {

// Starts above IDOK (1) and IDCANCEL (2), which dialog handling sends for Enter and Escape. Button
// i has the id 100 + i, so the third button is 102.
constexpr int kFirstButtonId = 100;
using Metrics = MessageBoxMetrics;

LPCWSTR IconFor(TMsgDlgType type) {
  switch (type) {
    case TMsgDlgType::mtConfirmation: return IDI_QUESTION;
    case TMsgDlgType::mtInformation: return IDI_INFORMATION;
    case TMsgDlgType::mtError: return IDI_ERROR;
    case TMsgDlgType::mtWarning: return IDI_WARNING;
    case TMsgDlgType::mtCustom: break;
  }
  // Without an icon name Run loads nothing, and Layout passes an icon side of 0.
  return nullptr;
}

class MessageBoxWindow {
 public:
  MessageBoxWindow(Win32Backend& backend, const MessageBoxRequest& request) : backend_(backend), request_(request) {}
  ~MessageBoxWindow() {
    if (window_) {
      // Taken off the dialog list while the handle is still valid, so Dispatch never offers a
      // message to a destroyed window.
      backend_.RemoveDialog(window_);
      // As the system's own dialogs do: the owner can take the activation
      // back when the box goes, or the program would be left without it.
      if (HWND owner = GetWindow(window_, GW_OWNER)) {
        EnableWindow(owner, TRUE);
        // Read before the hide, because hiding the active window makes the system activate another
        // one and the test would then fail.
        const bool active = GetActiveWindow() == window_;
        ShowWindow(window_, SW_HIDE);
        if (active) SetActiveWindow(owner);
      }
      // With the pointer cleared, the messages DestroyWindow sends go to DefWindowProcW and not to
      // an object that is being destroyed.
      SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
      DestroyWindow(window_);
    }
    // Deleted after the window, whose text and buttons were using it. The icon is a shared system
    // one and is not destroyed.
    if (font_) DeleteObject(font_);
  }

  TModalResult Run() {
    HWND owner = request_.owner ? backend_.WindowFor(request_.owner) : nullptr;
    // The box takes the density of the window that owns it; the font, icon and layout below are
    // all sized by this value.
    dpi_ = owner ? static_cast<int>(GetDpiForWindow(owner)) : SystemDpi();
    if (dpi_ <= 0) dpi_ = SystemDpi();
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi_));
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
    text_ = Wide(request_.text);
    if (LPCWSTR icon = IconFor(request_.type)) icon_ = LoadIconW(nullptr, icon);

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const DWORD ex_style = WS_EX_DLGMODALFRAME | (owner ? 0 : WS_EX_APPWINDOW);
    // Created hidden and with no size, since Layout can measure and place it only once it exists.
    // The last argument reaches WindowProcedure in WM_NCCREATE.
    window_ = CreateWindowExW(ex_style, WindowClass(), Wide(request_.caption).c_str(), style, 0, 0, 0, 0, owner,
                              nullptr, GetModuleHandleW(nullptr), this);
    // A box that cannot be created answers as if it had been closed.
    if (!window_) return request_.escape_result;
    Layout(owner);
    backend_.AddDialog(window_);
    ShowWindow(window_, SW_SHOWNORMAL);
    SetForegroundWindow(window_);
    if (!buttons_.empty()) {
      // Clamped to a button that exists: with two buttons, a default of -1 focuses button 0 and a
      // default of 5 focuses button 1.
      const std::size_t focused = std::min<std::size_t>(static_cast<std::size_t>(std::max(request_.default_button, 0)),
                                                        buttons_.size() - 1);
      SetFocus(buttons_[focused]);
    }
    // The program's own loop: timers keep ticking while the box is up.
    while (!answered_ && IsWindow(window_)) backend_.ProcessMessages();
    // The loop also ends when the window is destroyed from elsewhere; with no answer recorded,
    // that counts as closing the box.
    return answered_ ? result_ : request_.escape_result;
  }

 private:
  static const wchar_t* WindowClass() {
    // The initialiser of a local static runs once, so the class is registered with the first box
    // and reused by later ones.
    static const wchar_t* const name = [] {
      WNDCLASSEXW window_class{};
      window_class.cbSize = sizeof window_class;
      window_class.lpfnWndProc = &MessageBoxWindow::WindowProcedure;
      window_class.hInstance = GetModuleHandleW(nullptr);
      window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
      window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      window_class.lpszClassName = kMessageBoxClass;
      RegisterClassExW(&window_class);
      return kMessageBoxClass;
    }();
    return name;
  }

  int S(int logical) const { return Scale(logical, dpi_); }

  // A Windows user expects the system's own frame, buttons and text: the
  // box is made of the system's windows, which wrap the text, draw the
  // mnemonics and take Tab, Enter and Escape as every dialog does. Only
  // where they lie is the class library's layout, shared with the page's box.
  void Layout(HWND owner) {
    HDC dc = GetDC(window_);
    // The measure holds only for the font the text window will use, so that font is selected first
    // and the old one put back before the DC is released.
    HGDIOBJ old = SelectObject(dc, font_);
    // The right edge is the wrapping limit; DT_CALCRECT draws nothing and sets the rectangle to
    // the size the wrapped text takes.
    RECT measured{0, 0, S(Metrics::kTextWidthLimit), 0};
    DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &measured,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(dc, old);
    ReleaseDC(window_, dc);
    const int icon_side = icon_ ? GetSystemMetricsForDpi(SM_CXICON, static_cast<UINT>(dpi_)) : 0;
    // The text window lays its text out anew and may need a pixel or two
    // more than the measure: a little room keeps the last letter whole.
    measured.right += S(4);
    // Sizes go in as physical pixels and the layout's own distances are scaled by S, so the places
    // that come back are physical pixels too.
    const MessageBoxLayout layout = LayOutMessageBox({measured.right, measured.bottom}, icon_side,
                                                     request_.buttons.size(), [this](int v) { return S(v); });
    const int client_width = layout.client.cx;
    const int client_height = layout.client.cy;
    text_area_ = RECT{layout.text.Left, layout.text.Top, layout.text.Right, layout.text.Bottom};
    icon_place_ = POINT{layout.icon.X, layout.icon.Y};
    // A static text window: screen readers read it, and it can be copied.
    HWND text = CreateWindowExW(0, L"STATIC", text_.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                text_area_.left, text_area_.top, text_area_.right - text_area_.left,
                                text_area_.bottom - text_area_.top, window_, nullptr, GetModuleHandleW(nullptr),
                                nullptr);
    SendMessageW(text, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    icon_side_ = icon_side;

    for (std::size_t i = 0; i < request_.buttons.size(); ++i) {
      // A default outside the button range matches no index, and then no button gets the default
      // style.
      const bool is_default = static_cast<int>(i) == request_.default_button;
      const TRect& place = layout.buttons[i];
      HWND button = CreateWindowExW(0, L"BUTTON", Wide(request_.buttons[i].caption).c_str(),
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | (is_default ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                                    place.Left, place.Top, place.Width(), place.Height(), window_,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstButtonId + static_cast<int>(i))),
                                    GetModuleHandleW(nullptr), nullptr);
      SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
      buttons_.push_back(button);
    }

    // The layout gives the client area; the caption and borders for this style and density are
    // added to get the outer size that SetWindowPos takes.
    RECT frame{0, 0, client_width, client_height};
    AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), FALSE,
                             static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)), static_cast<UINT>(dpi_));
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    // Over the middle of the window it blocks, or of the screen.
    RECT around;
    if (!owner || !GetWindowRect(owner, &around)) {
      MONITORINFO monitor{};
      monitor.cbSize = sizeof monitor;
      GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
      around = monitor.rcWork;
    }
    // For an owner spanning 100 to 900 and a box 300 wide, left is 100 + (800 - 300) / 2 = 350.
    const int left = around.left + (around.right - around.left - width) / 2;
    const int top = around.top + (around.bottom - around.top - height) / 2;
    SetWindowPos(window_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void Answer(TModalResult result) {
    // The first answer stands: a second command or a close handled before the loop ends changes
    // nothing.
    if (answered_) return;
    answered_ = true;
    result_ = result;
  }

  bool HasButtonFor(TModalResult result) const {
    return std::any_of(request_.buttons.begin(), request_.buttons.end(),
                       [result](const MessageBoxButton& b) { return b.result == result; });
  }

  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* box = reinterpret_cast<MessageBoxWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages sent before WM_NCCREATE, or after the destructor has cleared the pointer, find no
    // box.
    if (!box) return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
      case WM_COMMAND: {
        const int id = LOWORD(wparam);
        // The range check keeps the index below within the request's buttons.
        if (id >= kFirstButtonId && id < kFirstButtonId + static_cast<int>(box->request_.buttons.size())) {
          box->Answer(box->request_.buttons[static_cast<std::size_t>(id - kFirstButtonId)].result);
        } else if (id == IDCANCEL) {
          // Escape, when a button gives what closing the box gives.
          if (box->HasButtonFor(box->request_.escape_result)) box->Answer(box->request_.escape_result);
        } else if (id == IDOK) {
          // Enter gives the default button's result, and nothing when the default is out of range.
          const auto& buttons = box->request_.buttons;
          if (box->request_.default_button >= 0 && box->request_.default_button < static_cast<int>(buttons.size()))
            box->Answer(buttons[static_cast<std::size_t>(box->request_.default_button)].result);
        }
        return 0;
      }
      case DM_GETDEFID:
        // Dialog handling asks this to learn which button Enter presses. A negative default names
        // the first button, id 100.
        return MAKELRESULT(kFirstButtonId + std::max(box->request_.default_button, 0), DC_HASDEFID);
      case WM_CLOSE:
        // Not passed on to DefWindowProcW, which would destroy the window here; it stays until the
        // destructor runs.
        box->Answer(box->request_.escape_result);
        return 0;
      case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint marks the area as drawn, so it is needed even without an icon, or WM_PAINT
        // would keep coming.
        HDC dc = BeginPaint(window, &ps);
        if (box->icon_)
          DrawIconEx(dc, box->icon_place_.x, box->icon_place_.y, box->icon_, box->icon_side_, box->icon_side_, 0,
                     nullptr, DI_NORMAL);
        EndPaint(window, &ps);
        return 0;
      }
      default:
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
  }

  Win32Backend& backend_;
  // Held by reference, so the request must outlive the box; MessageBox runs the box to its end
  // before returning.
  const MessageBoxRequest& request_;
  HWND window_ = nullptr;
  HFONT font_ = nullptr;
  HICON icon_ = nullptr;
  int icon_side_ = 0;
  POINT icon_place_{};
  RECT text_area_{};
  int dpi_ = 96;
  std::wstring text_;
  std::vector<HWND> buttons_;
  bool answered_ = false;
  TModalResult result_ = mrNone;
};

}  // namespace

TModalResult Win32Backend::MessageBox(const MessageBoxRequest& request) {
  MessageBoxWindow box(*this, request);
  return box.Run();
}

}  // namespace toolkit::win32
