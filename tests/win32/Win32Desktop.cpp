/*
 * Drives the program from inside its own message loop and looks at what its windows show. A Script
 * holds a queue of steps that timer ticks take one at a time, so they go on in whichever loop is
 * dispatching messages, a message box's included. Clicks, keys and closes are posted, not sent, so
 * their effect has to be awaited in a later step. The window and pixel helpers find controls
 * through the shared backend, which exists only between the test environment's SetUp and TearDown.
 */
#include "Win32Desktop.h"

#include <map>
#include <memory>

#include "Gdi.h"
#include "MessageBoxWindow.h"
#include "Peer.h"

toolkit::win32::Win32Backend* backend = nullptr;

namespace {

constexpr ULONGLONG kPatienceMs = 15000;

// The backend lives as long as the test program, as it would in the program.
class BackendEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { backend = new toolkit::win32::Win32Backend(); }
  void TearDown() override {
    delete backend;
    backend = nullptr;
  }
};

// Registered during static initialisation, so it is in place before the tests run; googletest owns
// the object and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new BackendEnvironment);

// A timer callback is given no user data, so Tick finds its script here. Null outside Run.
Script* running_script = nullptr;

}  // namespace

// ------------------------------------------------------------------ Script

Script& Script::Do(std::function<void()> action) {
  steps_.push_back({std::move(action), nullptr, {}});
  return *this;
}

Script& Script::WaitUntil(std::string what, std::function<bool()> condition) {
  steps_.push_back({nullptr, std::move(condition), std::move(what)});
  return *this;
}

int Script::Run() {
  running_script = this;
  finished_ = false;
  // The timer is set before the loop exists; its tick is delivered once RunProgram dispatches
  // messages.
  Queue(0);
  const int result = RunProgram(*backend);
  running_script = nullptr;
  // A step still due (the check that the program ended) must not reach the
  // next script.
  for (UINT_PTR id : timers_) KillTimer(nullptr, id);
  timers_.clear();
  EXPECT_TRUE(steps_.empty()) << "the program ended with " << steps_.size() << " steps left";
  return result;
}

// Without a window the system picks the timer's id, which is kept so that Tick can tell this
// script's ticks from others.
void Script::Queue(unsigned delay_ms) { timers_.insert(SetTimer(nullptr, 0, delay_ms, &Script::Tick)); }

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR id, DWORD) {
  // Windows timers repeat until killed; this makes each one fire once.
  KillTimer(nullptr, id);
  if (running_script && running_script->timers_.erase(id)) running_script->Next();
}

void Script::Next() {
  // Reached twice if the program does not end: the first time starts a wait of 15 seconds, the
  // second reports the failure. If the program ends in between, Run kills the timer.
  if (steps_.empty()) {
    // Every step has run; the last one should have ended the program.
    if (finished_) {
      ADD_FAILURE() << "the program still runs after the last step";
      Stop();
      return;
    }
    finished_ = true;
    Queue(static_cast<unsigned>(kPatienceMs));
    return;
  }
  Step& step = steps_.front();
  if (step.condition) {
    if (!step.condition()) {
      // Zero means that the present wait has not begun; it is set back to zero when the condition
      // holds.
      if (waiting_since_ == 0) waiting_since_ = GetTickCount64();
      if (GetTickCount64() - waiting_since_ > kPatienceMs) {
        std::string box;
        if (HWND open = OpenMessageBox()) {
          box = ", with a message box up: " + toolkit::win32::Utf8(TitleOf(open));
          for (HWND child = GetWindow(open, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            box += " | " + toolkit::win32::Utf8(TitleOf(child));
        }
        ADD_FAILURE() << "gave up waiting until " << step.what << box;
        // Emptied so that Run does not also report steps left over. The step itself lives in this
        // queue, so its text must be used before this.
        steps_.clear();
        Stop();
        return;
      }
      Queue(5);
      return;
    }
    waiting_since_ = 0;
    steps_.pop_front();
    Queue(0);
    return;
  }
  // The step is taken off and the next tick queued before the action runs, because an action may
  // open a modal box and return only when it closes. The steps that answer the box must run
  // meanwhile.
  const std::function<void()> action = std::move(step.action);
  steps_.pop_front();
  Queue(0);
  action();
}

// Repeats every 10 ms until Application is gone, closing whatever message box is up each time,
// since one may follow another.
void Script::Stop() {
  if (!Application) return;
  Application->Terminate();
  if (HWND box = OpenMessageBox()) PostMessageW(box, WM_CLOSE, 0, 0);
  SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    Stop();
  });
}

// ----------------------------------------------------------------- windows

HWND WindowOf(const TForm* form) { return backend->WindowFor(form); }

// False for a null control too, so a wait can ask about a form that is not made yet.
bool Shown(const TControl* control) {
  if (!control) return false;
  toolkit::win32::Peer* peer = backend->PeerFor(control);
  if (!peer || !peer->Showing()) return false;
  HWND window = peer->Window();
  return window && IsWindowVisible(window);
}

void CloseWindow(const TForm* form) { PostMessageW(WindowOf(form), WM_CLOSE, 0, 0); }

// From layout pixels to the window's own: at 192 pixels per inch a left edge of 10 becomes 20.
// Empty if the control has no peer or form.
RECT ClientRectOf(const TControl* control) {
  toolkit::win32::Peer* peer = backend->PeerFor(control);
  if (!peer || !peer->Form()) return {};
  return toolkit::win32::ScaleRect(peer->RectInForm(), peer->Form()->Dpi());
}

void Click(const TControl* control) {
  HWND window = WindowOf(control->ParentForm());
  ASSERT_NE(window, nullptr);
  const RECT r = ClientRectOf(control);
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PostMessageW(window, WM_MOUSEMOVE, 0, at);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(window, WM_LBUTTONUP, 0, at);
}

void PressKey(const TForm* form, WPARAM key) { PostMessageW(WindowOf(form), WM_KEYDOWN, key, 1); }

// ----------------------------------------------------------- message boxes

HWND OpenMessageBox() {
  HWND box = FindWindowW(toolkit::win32::kMessageBoxClass, nullptr);
  return box && IsWindowVisible(box) ? box : nullptr;
}

std::wstring TitleOf(HWND window) {
  wchar_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// The class is checked as well, so a label with the same text is passed over. True means the click
// was posted, not yet handled.
bool PressBoxButton(HWND box, const std::wstring& caption) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t class_name[32] = {};
    GetClassNameW(child, class_name, 32);
    if (std::wstring(class_name) == L"Button" && TitleOf(child) == caption) {
      PostMessageW(child, BM_CLICK, 0, 0);
      return true;
    }
  }
  return false;
}

// -------------------------------------------------------------- screenshots

Screenshot::Screenshot(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  width_ = client.right;
  height_ = client.bottom;
  // Leaves the picture empty, and At then treats every point as outside.
  if (width_ <= 0 || height_ <= 0) return;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width_;
  // A negative height stores the rows from the top down, so row y starts at y * width_.
  info.bmiHeader.biHeight = -height_;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width_, height_, screen, 0, 0, SRCCOPY);
  // GDI may batch its drawing; the copy must be finished before the bits are read directly.
  GdiFlush();
  const auto* p = static_cast<const std::uint32_t*>(bits);
  // Copied out now, because the bits go with the bitmap when it is deleted.
  pixels_.assign(p, p + static_cast<std::size_t>(width_) * height_);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
}

std::uint32_t Screenshot::At(int x, int y) const {
  // Real pixels have a zero top byte, so this value matches no colour. In a picture 100 wide,
  // point (5,2) is entry 205.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xFFFFFFFFu;
  return pixels_[static_cast<std::size_t>(y) * width_ + x] & 0x00FFFFFFu;
}

::testing::AssertionResult ColourAt(const Screenshot& shot, int x, int y, std::uint32_t rgb) {
  const std::uint32_t seen = shot.At(x, y);
  if (seen == rgb) return ::testing::AssertionSuccess();
  char text[96];
  std::snprintf(text, sizeof text, "pixel (%d,%d) is #%06X, expected #%06X", x, y, static_cast<unsigned>(seen),
                static_cast<unsigned>(rgb));
  return ::testing::AssertionFailure() << text;
}
