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

class Win32ConformanceDesktop : public conformance::Desktop {
 public:
  const char* Name() const override { return "Win32"; }

  int Run(std::vector<conformance::Step> steps) override { return conformance::RunSteps<Script>(std::move(steps)); }

  void Click(TControl* control) override { ::Click(control); }
  void CloseWindow(TForm* form) override { ::CloseWindow(form); }
  void Busy(int ms) override { conformance::SpinFor(ms); }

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
