// The Win32 backend for the tests every backend passes alike.
#include "Desktop.h"
#include "Gdi.h"
#include "Win32Desktop.h"

namespace {

constexpr ULONGLONG kPatienceMs = 10000;

// The one answer being waited for. AnswerNextMessageBox allocates it, and LookForTheBox deletes it
// just before answering.
struct PendingAnswer {
  std::wstring caption;
  std::function<void()> while_open;
  std::function<bool()> answer_when;
  ULONGLONG open_since = 0;  // 0: the box is not up yet
};
PendingAnswer* pending_answer = nullptr;

// Asked from the program's loops, the box's own among them, until the box is
// up and may be answered.
void CALLBACK LookForTheBox(HWND, UINT, UINT_PTR id, DWORD) {
  HWND box = OpenMessageBox();
  if (!box || !pending_answer) return;
  // The time is set before while_open is called, so a tick arriving from a message loop inside
  // while_open does not call it a second time.
  if (pending_answer->open_since == 0) {
    pending_answer->open_since = GetTickCount64();
    pending_answer->while_open();
  }
  // Without answer_when the box is answered as soon as it is seen. After more than 10000 ms the
  // failure is recorded but the code goes on to answer, since an open box would keep the program
  // in its loop.
  if (pending_answer->answer_when && !pending_answer->answer_when()) {
    if (GetTickCount64() - pending_answer->open_since <= kPatienceMs) return;
    ADD_FAILURE() << "gave up waiting to answer the message box";
  }
  KillTimer(nullptr, id);
  const std::wstring caption = std::move(pending_answer->caption);
  delete pending_answer;
  pending_answer = nullptr;
  // An empty caption means closing the box instead of pressing a button.
  if (caption.empty())
    PostMessageW(box, WM_CLOSE, 0, 0);
  else if (!PressBoxButton(box, caption))
    ADD_FAILURE() << "the box has no button of that caption";
}

// Whether a window is one of the program's forms' own.
bool Ours(HWND window) {
  if (!Application) return false;
  for (const TForm* form : Application->Forms())
    if (WindowOf(form) == window) return true;
  return false;
}

class Win32ConformanceDesktop : public conformance::Desktop {
 public:
  const char* Name() const override { return "Win32"; }

  int Run(std::vector<conformance::Step> steps) override { return conformance::RunSteps<Script>(std::move(steps)); }

  void Click(TControl* control) override { ::Click(control); }
  void CloseWindow(TForm* form) override { ::CloseWindow(form); }
  // The messages the mouse gives, each routed as the system routes it: to
  // the window that holds the capture, else to the window under the pointer
  // (if it is one of the program's; another program's gets nothing of ours).
  void PressAndRelease(TControl* pressed, TControl* released_over) override {
    HWND window = WindowOf(pressed->ParentForm());
    ASSERT_NE(window, nullptr);
    const RECT r = ClientRectOf(pressed);
    RECT client{};
    GetClientRect(window, &client);
    POINT press{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    POINT release{client.right + 40, client.bottom + 40};
    if (released_over) {
      const RECT over = ClientRectOf(released_over);
      release = {(over.left + over.right) / 2, (over.top + over.bottom) / 2};
      MapWindowPoints(WindowOf(released_over->ParentForm()), window, &release, 1);
    }
    const auto give = [window](UINT message, WPARAM buttons, POINT at) {
      HWND to = GetCapture();
      POINT local = at;
      if (!to) {
        POINT screen = at;
        ClientToScreen(window, &screen);
        to = WindowFromPoint(screen);
        if (!to || !Ours(GetAncestor(to, GA_ROOT))) return;
        local = screen;
        ScreenToClient(to, &local);
      } else if (to != window) {
        MapWindowPoints(window, to, &local, 1);
      }
      SendMessageW(to, message, buttons, MAKELPARAM(local.x, local.y));
    };
    give(WM_MOUSEMOVE, 0, press);
    give(WM_LBUTTONDOWN, MK_LBUTTON, press);
    give(WM_MOUSEMOVE, MK_LBUTTON, {client.right + 40, client.bottom + 40});
    give(WM_MOUSEMOVE, MK_LBUTTON, release);
    give(WM_LBUTTONUP, 0, release);
  }
  // The frames are the system's.
  void PressCloseBoxAndReleaseOff(TForm*) override {}
  void PressMessageBoxCloseBoxAndReleaseOff() override {}
  void Busy(int ms) override { conformance::SpinFor(ms); }
  // Moved as the system's move loop leaves a window dragged by its title
  // bar: the client area's corner where the user let go.
  bool MoveWindowByUser(TForm* form, TPoint left_top) override {
    HWND window = WindowOf(form);
    if (!window) return false;
    const auto frame = form->Frame();
    const int dpi = toolkit::win32::SystemDpi();
    POINT client{0, 0};
    ClientToScreen(window, &client);
    RECT outer{};
    GetWindowRect(window, &outer);
    const int dx = toolkit::win32::Scale(left_top.X + frame.left, dpi) - client.x;
    const int dy = toolkit::win32::Scale(left_top.Y + frame.top, dpi) - client.y;
    return SetWindowPos(window, nullptr, outer.left + dx, outer.top + dy, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != FALSE;
  }
  TPoint WindowPlace(const TForm* form) override {
    HWND window = WindowOf(form);
    if (!window) return {};
    const auto frame = form->Frame();
    const int dpi = toolkit::win32::SystemDpi();
    POINT client{0, 0};
    ClientToScreen(window, &client);
    return {toolkit::win32::Unscale(client.x, dpi) - frame.left, toolkit::win32::Unscale(client.y, dpi) - frame.top};
  }
  // Posted to the window with the focus (the text), else to the active
  // form's, down and up as the keyboard gives them; Shift goes down first,
  // and the thread's key state follows the messages as they are read.
  void PressKeys(const std::vector<Key>& keys) override {
    for (const Key& k : keys) {
      HWND target = GetFocus();
      if (!target && Application->ActiveForm()) target = WindowOf(Application->ActiveForm());
      ASSERT_NE(target, nullptr) << "no window to type into";
      if (k.shift) PostMessageW(target, WM_KEYDOWN, VK_SHIFT, 1);
      PostMessageW(target, WM_KEYDOWN, k.key, 1);
      PostMessageW(target, WM_KEYUP, k.key, 0xC0000001);
      if (k.shift) PostMessageW(target, WM_KEYUP, VK_SHIFT, 0xC0000001);
    }
  }

  void AnswerNextMessageBox(std::string caption, std::function<void()> while_open,
                            std::function<bool()> answer_when) override {
    // A request still unanswered is dropped in favour of the new one.
    delete pending_answer;
    pending_answer =
        new PendingAnswer{toolkit::win32::Wide(caption), std::move(while_open), std::move(answer_when)};
    SetTimer(nullptr, 0, 5, &LookForTheBox);
  }

  bool WindowEnabled(const TForm* form) override {
    HWND window = WindowOf(form);
    return window && IsWindowEnabled(window);
  }
  // Null when the form has no window, when its window has no owner, or when the owner is not the
  // window of one of the application's forms.
  const TForm* WindowOwner(const TForm* form) override {
    HWND window = WindowOf(form);
    HWND owner = window ? GetWindow(window, GW_OWNER) : nullptr;
    if (!owner || !Application) return nullptr;
    for (const TForm* f : Application->Forms())
      if (WindowOf(f) == owner) return f;
    return nullptr;
  }
  bool HoldsWindow(const TForm* form) override { return WindowOf(form) != nullptr; }
};

}  // namespace

conformance::Desktop& TheDesktop() {
  // Built on the first call; later calls return the same object.
  static Win32ConformanceDesktop desktop;
  return desktop;
}
