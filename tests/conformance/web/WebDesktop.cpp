// The browser backend for the tests every backend passes alike: the real
// program on toolkit::web::WebBackend in a page of headless Chromium, used as
// a person uses it. A click is a pointer move, press and release dispatched
// on the page at the control's place, so page.js's own listeners queue them
// for the program's loop; a window closes by its drawn close box, a message
// box is answered by its drawn buttons; what is held, blocked and owned is
// read from the windows' elements. The steps run from the program's own
// loops, after each message they handle. Beside them, what only the page
// does itself: its message box's keys. Built only for the web; the page
// and its runner are tests/web/conformance-test.mjs.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <vector>

#include "Desktop.h"
#include "Dialogs.h"
#include "Forms.h"
#include "Page.h"
#include "Program.h"
#include "Unit2.h"
#include "WebBackend.h"

// clang-format off
// What the page holds of a window: 0 when it has no element for it; else its
// state: shown, inert, modal, its stacking order.
EM_JS(int, zvt_window_state, (int id, int* out), {
  var e = ZorvelaPage.windowElement(id);
  if (!e || !e.isConnected) return 0;
  var style = getComputedStyle(e);
  HEAP32[out >> 2] = style.display !== 'none' ? 1 : 0;
  HEAP32[(out >> 2) + 1] = e.inert ? 1 : 0;
  HEAP32[(out >> 2) + 2] = e.getAttribute('aria-modal') === 'true' ? 1 : 0;
  HEAP32[(out >> 2) + 3] = Number(style.zIndex) || 0;
  return 1;
});
// The topmost message box shown, its size in layout pixels; 0 when none is.
EM_JS(int, zvt_message_box_size, (int* out), {
  var boxes = Array.prototype.filter.call(document.querySelectorAll('.zv-window[role=alertdialog]'), function (e) {
    return e.isConnected && getComputedStyle(e).display !== 'none';
  });
  if (!boxes.length) return 0;
  boxes.sort(function (a, b) { return (Number(a.style.zIndex) || 0) - (Number(b.style.zIndex) || 0); });
  var box = boxes[boxes.length - 1];
  HEAP32[out >> 2] = box.offsetWidth;
  HEAP32[(out >> 2) + 1] = box.offsetHeight;
  return 1;
});
// Where the page has a window: its outer top-left corner in the desktop's
// layout pixels, into out[0], out[1]; false when the page has no such window.
EM_JS(int, zvt_window_place, (int id, int* out), {
  var element = ZorvelaPage.windowElement(id);
  if (!element || !element.isConnected) return 0;
  HEAP32[out >> 2] = element.offsetLeft;
  HEAP32[(out >> 2) + 1] = element.offsetTop;
  return 1;
});
// The page's point of (x, y) of a window, frame included (0: the topmost
// message box shown), into out[0], out[1]; false when the page has no such
// window. The window stays noted for zvt_click_at.
EM_JS(int, zvt_page_point, (int id, int x, int y, double* out), {
  var element = null;
  if (id) {
    element = ZorvelaPage.windowElement(id);
  } else {
    var boxes = Array.prototype.filter.call(document.querySelectorAll('.zv-window[role=alertdialog]'), function (e) {
      return getComputedStyle(e).display !== 'none';
    });
    boxes.sort(function (a, b) { return (Number(a.style.zIndex) || 0) - (Number(b.style.zIndex) || 0); });
    element = boxes.length ? boxes[boxes.length - 1] : null;
  }
  window.zvtPointedWindow = element && element.isConnected ? element : null;
  if (!window.zvtPointedWindow) return 0;
  var canvas = element.querySelector('canvas');
  var r = canvas.getBoundingClientRect();
  // The window may be drawn scaled: its layout pixels to the page's.
  var scale = canvas.offsetWidth ? r.width / canvas.offsetWidth : 1;
  HEAPF64[out >> 3] = r.left + (x + 0.5) * scale;
  HEAPF64[(out >> 3) + 1] = r.top + (y + 0.5) * scale;
  return 1;
});
// A left click at the page's point (clientX, clientY) of the window
// zvt_page_point noted, as the mouse gives it: the pointer moves there,
// presses and lets go. The events go where the browser would send them: to
// the window's canvas, or to whatever lies over that place (an inert window
// takes none).
EM_JS(void, zvt_click_at, (double clientX, double clientY), {
  var element = window.zvtPointedWindow;
  if (!element) return;
  var canvas = element.querySelector('canvas');
  var hit = document.elementFromPoint(clientX, clientY);
  var target = hit && element.contains(hit) ? canvas : hit;
  if (!target) return;
  function send(type, buttons) {
    target.dispatchEvent(new PointerEvent(type, {
      bubbles: true, cancelable: true, composed: true, view: window, clientX: clientX, clientY: clientY,
      screenX: clientX, screenY: clientY, pointerId: 1, pointerType: 'mouse', isPrimary: true,
      button: type === 'pointermove' ? -1 : 0, buttons: buttons, pressure: buttons ? 0.5 : 0,
      width: 1, height: 1
    }));
  }
  send('pointermove', 0);
  send('pointerdown', 1);
  send('pointerup', 0);
});
// The test's runner gives real input along `json`: the real mouse
// ("Pointer": [what, x, y], ..., in page pixels, moved, pressed and let go)
// or the real keyboard ("Keys": [key, shifted], ..., keys named as the
// browser names them, to whatever has the page's focus). zvt_input_pending
// counts what it has not finished.
EM_JS(void, zvt_real_input, (const char* device, const char* json), {
  window.zvtInputPending = (window.zvtInputPending || 0) + 1;
  var done = function () { window.zvtInputPending -= 1; };
  var name = UTF8ToString(device);
  window['zvtReal' + name](UTF8ToString(json)).then(done, function (error) {
    console.log('the real ' + name + ' failed: ' + error);
    done();
  });
});
EM_JS(int, zvt_input_pending, (), { return window.zvtInputPending || 0; });
// clang-format on

namespace {

using toolkit::FrameExtents;
using toolkit::NominalFrame;
using toolkit::web::WebBackend;

// How long a step waits for its condition, or an answer for its moment:
// these hold within a few hundred milliseconds of a run, and a stuck case
// ends soon enough for the other cases still to run within the test's limit.
constexpr double kPatienceMs = 4000;

double NowMs() { return emscripten_get_now(); }

struct WindowState {
  bool shown = false;
  bool inert = false;
  bool modal = false;
  int z = 0;
};

std::optional<WindowState> PageWindow(int id) {
  int out[4] = {};
  if (id <= 0 || !zvt_window_state(id, out)) return std::nullopt;
  return WindowState{out[0] != 0, out[1] != 0, out[2] != 0, out[3]};
}

// A left click at (x, y) of a window, frame included (0: the topmost message
// box shown); false when the page has no such window.
bool ClickWindow(int id, int x, int y) {
  double at[2] = {};
  if (!zvt_page_point(id, x, y, at)) return false;
  zvt_click_at(at[0], at[1]);
  return true;
}

class WebConformanceDesktop;

// The real browser backend; the script's steps and the message box's answer
// run after each message its loops handle, and the message boxes it is asked
// for are noted, for the order of their buttons.
class ScriptedWebBackend : public WebBackend {
 public:
  explicit ScriptedWebBackend(WebConformanceDesktop& desktop) : desktop_(desktop) {}

  void ProcessMessages() override;

  TModalResult MessageBox(const toolkit::MessageBoxRequest& request) override {
    boxes_.push_back(&request);
    const TModalResult result = WebBackend::MessageBox(request);
    boxes_.pop_back();
    return result;
  }

  // The request of the message box opened last and still up.
  const toolkit::MessageBoxRequest* OpenBox() const { return boxes_.empty() ? nullptr : boxes_.back(); }

 private:
  WebConformanceDesktop& desktop_;
  std::vector<const toolkit::MessageBoxRequest*> boxes_;
};

class WebConformanceDesktop : public conformance::Desktop {
 public:
  const char* Name() const override { return "web"; }

  int Run(std::vector<conformance::Step> steps) override {
    steps_.assign(std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
    windows_.clear();
    answer_.reset();
    stopping_ = false;
    waiting_since_ = -1;
    ended_since_ = -1;
    int result = 0;
    {
      ScriptedWebBackend backend(*this);
      backend_ = &backend;
      result = RunProgram(backend);
      backend_ = nullptr;
    }
    EXPECT_TRUE(steps_.empty()) << "the program ended with " << steps_.size() << " steps left";
    EXPECT_FALSE(answer_.has_value()) << "the program ended before the message box to answer came up";
    steps_.clear();
    answer_.reset();
    return result;
  }

  void Click(TControl* control) override {
    ASSERT_NE(control, nullptr);
    TForm* form = control->ParentForm();
    ASSERT_NE(form, nullptr);
    const int id = WindowId(form);
    ASSERT_GT(id, 0) << "the page has no window for the control's form";
    // Its middle, in its window's pixels, frame included, from where the
    // class library places it.
    const TPoint origin = control->ClientOrigin();
    const int x = origin.X - form->Left() + control->Width() / 2;
    const int y = origin.Y - form->Top() + control->Height() / 2;
    EXPECT_TRUE(ClickWindow(id, x, y)) << "the page lost the window";
  }

  void CloseWindow(TForm* form) override {
    const int id = WindowId(form);
    ASSERT_GT(id, 0) << "the page has no window for the form";
    ASSERT_NE(form->BorderStyle(), TFormBorderStyle::bsNone) << "a window without a frame has no close box";
    const TPoint box = CloseBoxMiddle(form->Width(), NominalFrame(form->BorderStyle()));
    EXPECT_TRUE(ClickWindow(id, box.X, box.Y)) << "the page lost the window";
  }

  // With the real mouse: page.js's capture of the pointer is the browser's.
  void PressAndRelease(TControl* pressed, TControl* released_over) override {
    ASSERT_NE(pressed, nullptr);
    TForm* form = pressed->ParentForm();
    const int id = WindowId(form);
    ASSERT_GT(id, 0) << "the page has no window for the control's form";
    const TPoint press = MiddleInWindow(pressed);
    std::vector<Gesture> path{{"move", id, press}, {"down", id, press}, {"move", id, {form->Width() + 40, form->Height() + 40}}};
    if (released_over) {
      path.push_back({"move", WindowId(released_over->ParentForm()), MiddleInWindow(released_over)});
      path.push_back({"up", WindowId(released_over->ParentForm()), MiddleInWindow(released_over)});
    } else {
      path.push_back({"up", id, {form->Width() + 40, form->Height() + 40}});
    }
    Give(path);
  }

  void PressCloseBoxAndReleaseOff(TForm* form) override {
    const int id = WindowId(form);
    ASSERT_GT(id, 0) << "the page has no window for the form";
    const TPoint box = CloseBoxMiddle(form->Width(), NominalFrame(form->BorderStyle()));
    Give({{"move", id, box}, {"down", id, box}, {"move", id, {form->Width() / 2, box.Y}}, {"up", id, {form->Width() / 2, box.Y}}});
  }

  void PressMessageBoxCloseBoxAndReleaseOff() override {
    int size[2] = {};
    ASSERT_TRUE(zvt_message_box_size(size)) << "no message box is up";
    const TPoint box = CloseBoxMiddle(size[0], kBoxFrame);
    Give({{"move", 0, box}, {"down", 0, box}, {"move", 0, {size[0] / 2, box.Y}}, {"up", 0, {size[0] / 2, box.Y}}});
  }

  bool InputDelivered() override { return zvt_input_pending() == 0; }

  // The real keyboard, to what has the page's focus; a web page's buttons
  // all take the keys.
  void PressKeys(const std::vector<Key>& keys) override {
    std::string json = "[";
    for (const Key& k : keys) {
      const char* name = k.key == VK_TAB ? "Tab" : k.key == VK_RETURN ? "Enter" : k.key == VK_SPACE ? " " : "Escape";
      json += std::string(json.size() > 1 ? "," : "") + "[\"" + name + "\"," + (k.shift ? "true" : "false") + "]";
    }
    zvt_real_input("Keys", (json + "]").c_str());
  }
  bool KeysReachButtons() const override { return true; }

  void Busy(int ms) override {
    const double until = NowMs() + ms;
    while (NowMs() < until) {
    }
  }

  // A window's title bar takes a press as its client area does: the page
  // moves no window, so the program hears of no move.
  bool MoveWindowByUser(TForm*, TPoint) override { return false; }
  TPoint WindowPlace(const TForm* form) override {
    int place[2] = {0, 0};
    EXPECT_TRUE(zvt_window_place(WindowId(form), place)) << "the page has no window of the form";
    return {place[0], place[1]};
  }

  void AnswerNextMessageBox(std::string caption, std::function<void()> while_open,
                            std::function<bool()> answer_when) override {
    answer_ = Answer{std::move(caption), std::move(while_open), std::move(answer_when), -1};
  }

  bool WindowEnabled(const TForm* form) override {
    const std::optional<WindowState> state = PageWindow(WindowId(form));
    return state && !state->inert;
  }

  // A modal window belongs to the window it blocks: the one shown right
  // beneath it in the page.
  const TForm* WindowOwner(const TForm* form) override {
    const std::optional<WindowState> state = PageWindow(WindowId(form));
    if (!state || !state->modal || !Application) return nullptr;
    const TForm* owner = nullptr;
    int owner_z = 0;
    for (const TForm* other : Application->Forms()) {
      if (other == form) continue;
      const std::optional<WindowState> s = PageWindow(WindowId(other));
      if (s && s->shown && s->z < state->z && (!owner || s->z > owner_z)) {
        owner = other;
        owner_z = s->z;
      }
    }
    return owner;
  }

  bool HoldsWindow(const TForm* form) override { return PageWindow(WindowId(form)).has_value(); }

  // From the backend's loops: the next step, and the message box's answer.
  void Pump() {
    if (!backend_) return;
    AnswerTheBox();
    if (stopping_) {
      Stop();
      return;
    }
    RunNextStep();
  }

  // Whether the loop is to be woken while nothing else comes: all along the
  // run, since a step's condition may come to hold with no message at all.
  bool HasWork() const { return backend_ != nullptr; }

 private:
  struct Answer {
    std::string caption;
    std::function<void()> while_open;
    std::function<bool()> answer_when;
    double open_since;  // -1: the box is not up yet
  };

  // The page's window of a form: the one its peer draws in while it has one,
  // else the one it had (the page should have let it go).
  int WindowId(const TForm* form) {
    if (!form) return 0;
    if (backend_)
      if (const auto* window = dynamic_cast<const toolkit::web::Window*>(backend_->PeerFor(form)))
        windows_[form] = window->Id();
    const auto known = windows_.find(form);
    return known == windows_.end() ? 0 : known->second;
  }

  struct Gesture {
    const char* what;  // "move", "down" or "up"
    int window;        // 0: the topmost message box
    TPoint at;         // in the window's pixels, frame included
  };

  void Give(const std::vector<Gesture>& path) {
    std::string json = "[";
    for (const Gesture& g : path) {
      double at[2] = {};
      if (!zvt_page_point(g.window, g.at.X, g.at.Y, at)) {
        ADD_FAILURE() << "the page lost the window";
        return;
      }
      if (json.size() > 1) json += ",";
      json += "[\"" + std::string(g.what) + "\"," + std::to_string(at[0]) + "," + std::to_string(at[1]) + "]";
    }
    zvt_real_input("Pointer", (json + "]").c_str());
  }

  // A control's middle in its window's pixels, frame included.
  static TPoint MiddleInWindow(const TControl* control) {
    const TForm* form = control->ParentForm();
    const TPoint origin = control->ClientOrigin();
    return {origin.X - form->Left() + control->Width() / 2, origin.Y - form->Top() + control->Height() / 2};
  }

  // The middle of the close box, where the frame draws it: at the right of
  // the title bar.
  static TPoint CloseBoxMiddle(int width, FrameExtents frame) {
    constexpr int kSide = 16;
    return {width - frame.right - 2 - kSide / 2, std::max(0, (frame.top - kSide) / 2) + (kSide - 2) / 2};
  }

  void RunNextStep() {
    const double now = NowMs();
    if (steps_.empty()) {
      // The last step should have ended the program.
      if (ended_since_ < 0) ended_since_ = now;
      if (now - ended_since_ > kPatienceMs) {
        ADD_FAILURE() << "the program still runs after the last step";
        stopping_ = true;
      }
      return;
    }
    // Each step has a turn of the loop of its own, as a message of its own:
    // what the previous one set going (a close, a release) is done by then.
    conformance::Step& step = steps_.front();
    if (step.condition) {
      if (!step.condition()) {
        if (waiting_since_ < 0) waiting_since_ = now;
        if (now - waiting_since_ > kPatienceMs) {
          ADD_FAILURE() << "gave up waiting until " << step.what;
          steps_.clear();
          stopping_ = true;
        }
        return;
      }
      waiting_since_ = -1;
      steps_.pop_front();
      return;
    }
    // Taken off first: the action may run a nested loop, where the steps
    // after it run. It runs as the loop runs a handler: what it changed
    // reaches the page after it (a message box it opened, once answered,
    // leaves the windows under it to take input again).
    const std::function<void()> action = std::move(steps_.front().action);
    steps_.pop_front();
    if (toolkit::BackendClient* client = backend_->Client())
      client->Dispatch(action);
    else
      action();
  }

  void AnswerTheBox() {
    if (!answer_ || !backend_) return;
    int size[2] = {};
    const toolkit::MessageBoxRequest* request = backend_->OpenBox();
    if (!request || !zvt_message_box_size(size)) return;
    if (answer_->open_since < 0) {
      answer_->open_since = NowMs();
      // Run from a copy: what it calls may ask for the next box's answer.
      const std::function<void()> while_open = answer_->while_open;
      if (while_open) while_open();
      if (!answer_) return;
    }
    if (answer_->answer_when && !answer_->answer_when()) {
      if (NowMs() - answer_->open_since <= kPatienceMs) return;
      ADD_FAILURE() << "gave up waiting to answer the message box";
    }
    const std::string caption = std::move(answer_->caption);
    answer_.reset();
    const TPoint at = caption.empty() ? CloseBoxMiddle(size[0], kBoxFrame) : ButtonMiddle(*request, caption, size);
    if (at.X < 0) {
      ADD_FAILURE() << "the box has no button " << caption;
      PressBoxCloseBox(size[0]);
      return;
    }
    EXPECT_TRUE(ClickWindow(0, at.X, at.Y));
  }

  void PressBoxCloseBox(int width) {
    const TPoint at = CloseBoxMiddle(width, kBoxFrame);
    ClickWindow(0, at.X, at.Y);
  }

  // The middle of a box's button of `caption`: the buttons stand in a row in
  // the order given, centred at the foot of the box; {-1, -1} when none has
  // that caption.
  static TPoint ButtonMiddle(const toolkit::MessageBoxRequest& request, const std::string& caption, const int size[2]) {
    using Metrics = toolkit::MessageBoxMetrics;
    const auto found = std::find_if(request.buttons.begin(), request.buttons.end(),
                                    [&](const toolkit::MessageBoxButton& b) { return b.caption == caption; });
    if (found == request.buttons.end()) return {-1, -1};
    const int n = static_cast<int>(request.buttons.size());
    const int index = static_cast<int>(found - request.buttons.begin());
    const int row_width = n * (Metrics::kButtonWidth + Metrics::kButtonGap) - Metrics::kButtonGap;
    const int client_width = size[0] - kBoxFrame.left - kBoxFrame.right;
    const int left = kBoxFrame.left + (client_width - row_width) / 2 + index * (Metrics::kButtonWidth + Metrics::kButtonGap);
    const int top = size[1] - kBoxFrame.bottom - Metrics::kMargin - Metrics::kButtonHeight;
    return {left + Metrics::kButtonWidth / 2, top + Metrics::kButtonHeight / 2};
  }

  // Ends the program from wherever it waits: a box up is closed by its close
  // box, once a turn.
  void Stop() {
    if (!Application) return;
    Application->Terminate();
    int size[2] = {};
    if (backend_->OpenBox() && zvt_message_box_size(size)) PressBoxCloseBox(size[0]);
  }

  static constexpr FrameExtents kBoxFrame{3, 25, 3, 3};

  ScriptedWebBackend* backend_ = nullptr;
  std::deque<conformance::Step> steps_;
  std::optional<Answer> answer_;
  std::map<const TForm*, int> windows_;
  bool stopping_ = false;
  double waiting_since_ = -1;
  double ended_since_ = -1;
};

void ScriptedWebBackend::ProcessMessages() {
  // The steps are asked again at the next frame at the latest.
  if (desktop_.HasWork()) toolkit::web::page::RequestFrame();
  WebBackend::ProcessMessages();
  desktop_.Pump();
}

}  // namespace

conformance::Desktop& TheDesktop() {
  static WebConformanceDesktop desktop;
  return desktop;
}

namespace {

// The page draws the message box and takes its keys: Shift+Tab moves the
// focus back round the buttons, from the first to the last, and Enter
// answers with the one it reached. Forward, the same keys would reach
// "Cancel".
TEST(WebMessageBox, ShiftTabMovesTheFocusBackRoundTheButtons) {
  conformance::Desktop& desktop = TheDesktop();
  std::optional<TModalResult> answer;
  std::vector<conformance::Step> steps{
      conformance::WaitUntil("the launcher shows",
                             [&desktop] { return Form2 && Form2->Visible() && desktop.HoldsWindow(Form2); }),
      conformance::Do([&answer] {
        answer = MessageDlg("Ответ?", TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel, 0);
      }),
      // In the box's own loop: the default button, "Yes", has the focus.
      conformance::WaitUntil("the box is up", [] {
        int size[2] = {};
        return zvt_message_box_size(size) != 0;
      }),
      conformance::Do([] { zvt_real_input("Keys", R"([["Tab",true],["Tab",true],["Enter",false]])"); }),
      conformance::WaitUntil("the box is answered", [&answer] { return answer.has_value(); }),
      conformance::Do([&desktop] { desktop.CloseWindow(Form2); }),
  };
  EXPECT_EQ(desktop.Run(std::move(steps)), 0);
  EXPECT_EQ(answer, std::optional<TModalResult>(mrNo)) << "Shift+Tab twice from \"Yes\" reaches \"No\"";
}

}  // namespace

// GoogleTest's own main, which then tells the page how the run ended.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  EM_ASM({ document.documentElement.dataset.conformance = String($0); }, failed);
  return failed;
}
