/*
 * Runs a program against a virtual clock, with a queue of scripted steps in place of a user. Each
 * ProcessMessages call first reports window moves, then ticks the armed wake-up or runs the next
 * step, whichever is due first, and tells the client to terminate once no steps are left. Mouse
 * actions on a control pass a reachability check and then go through the client's Dispatch. A
 * message box is answered within its own call, and timers keep ticking while it is held open.
 */
#include "SimBackend.h"

#include <utility>

#include "Controls.h"
#include "Peer.h"
#include "Forms.h"
#include "PaintedMessageBox.h"
#include "RecordingCanvas.h"

namespace toolkit::sim {

SimBackend::SimBackend(TSize screen) { SetScreenSize(screen); }

SimBackend::~SimBackend() = default;

std::unique_ptr<Peer> SimBackend::CreatePeer(TControl* control, Peer* parent) {
  return PeerClasses<SimBackend>::Create(control, parent, *this);
}

void SimBackend::After(Nanos delay, std::function<void()> action) { steps_.push_back({delay, std::move(action)}); }

void SimBackend::ProcessMessages() {
  TellWindowMoves();
  if (steps_.empty()) {
    exhausted_ = true;
    Client()->Terminate();
    return;
  }
  // A step is due its delay after the previous one, but not in the past. With last_step_ at 1000
  // ms and a delay of 50 ms the target is 1050; if the program was busy until 1200, it is 1200.
  const Nanos target = std::max(now_, last_step_ + steps_.front().delay);
  // A timer due at the same moment as the step ticks first. The step stays queued, and its target
  // is worked out again on the next call.
  if (wake_ && *wake_ <= target) {
    now_ = std::max(now_, *wake_);
    Client()->TimerDue();
    return;
  }
  now_ = target;
  last_step_ = target;
  // Taken off the queue before it runs: the action may queue further steps, or enter a modal loop
  // that calls ProcessMessages again and would otherwise run this step twice.
  Step step = std::move(steps_.front());
  steps_.pop_front();
  if (step.action) step.action();
}

void SimBackend::RunTimersUntil(Nanos until) {
  // TimerDue has to lead to ArmWakeUp with a later deadline or none, or this loop does not end.
  while (wake_ && *wake_ <= until) {
    now_ = std::max(now_, *wake_);
    Client()->TimerDue();
  }
  // A handler may have kept the program busy past `until`; the clock does not go back.
  now_ = std::max(now_, until);
}

TModalResult SimBackend::MessageBox(const MessageBoxRequest& request) {
  BoxRecord record;
  record.request = request;
  record.opened_at = now_;
  flush_count_at_box_ = flush_count_;
  // Drawn as the page draws it: the simulated desktop has no box of its own.
  PaintedMessageBox box(request, PaintedMessageBox::FormFactorFor(request, screen_));
  RecordingCanvas canvas;
  box.LayOut(canvas, screen_.cx, PaintedMessageBox::CentredOver(request, desktop_));
  box.Paint(canvas, true);
  record.drawing = canvas.Calls();
  record.bounds = box.WindowBounds();
  // A box opened while another is up (from a timer's handler) takes the
  // user's hand until it goes.
  PaintedMessageBox* const outer_box = std::exchange(open_box_, &box);
  const std::optional<TModalResult> outer_answer = std::exchange(box_input_answer_, std::nullopt);
  BoxAnswer answer;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  } else if (responder) {
    answer = responder(request);
  } else {
    record.scripted = false;
    // The default button, as Enter presses it; closed where there is none.
    answer.result = box.ResultOf(box.Focused()).value_or(box.CloseResult());
  }
  // Input on the box replaces the result alone; the hold that came with the script's answer still
  // applies.
  if (box_input_answer_) {
    answer.result = *box_input_answer_;
    record.answered_by_input = true;
  }
  open_box_ = outer_box;
  box_input_answer_ = outer_answer;
  record.result = answer.result;
  // Recorded before the hold, so a box that a timer opens during it comes later in the list, while
  // one opened from the responder comes earlier.
  boxes_.push_back(record);
  box_open_ = true;
  // For a box opened at 1000 ms with a hold of 200 ms, timers due up to 1200 tick here, and a next
  // step with a delay of 50 ms runs at 1250.
  RunTimersUntil(now_ + answer.hold);
  box_open_ = false;
  // Leaving the box takes no time of its own, and the script's next step
  // counts from here.
  last_step_ = std::max(last_step_, now_);
  return answer.result;
}

// True means that the box took the key, not that it was answered: a key that gives no answer
// leaves box_input_answer_ empty, and the box goes on taking input.
bool SimBackend::BoxKey(TKey key, TShiftState shift) {
  if (!open_box_ || box_input_answer_) return false;
  box_input_answer_ = open_box_->Key(key, shift).answer;
  return true;
}

bool SimBackend::BoxPointerDown(TPoint at) {
  if (!open_box_ || box_input_answer_) return false;
  open_box_->PointerDown(at);
  return true;
}

bool SimBackend::BoxPointerUp(TPoint at) {
  if (!open_box_ || box_input_answer_) return false;
  box_input_answer_ = open_box_->PointerUp(at);
  return true;
}

void SimBackend::Synced() {
  ++flush_count_;
  if (on_paint) on_paint();
}

TColor SimBackend::SystemColor(TColor system_color) {
  switch (system_color) {
    case clBtnFace: return RGBColor(240, 240, 240);
    case clWindow: return clWhite;
    default: return clBlack;
  }
}

TSize SimBackend::TextExtent(const TFont& font, const std::string& text) {
  const TTextExtent extent = SimTextExtent(font, text);
  return {extent.width, extent.height};
}

bool SimBackend::Reachable(TControl* control) const {
  if (box_open_ || !control || !control->Showing() || !control->Enabled()) return false;
  TForm* form = control->ParentForm();
  return form && form->Enabled() && form->Visible();
}

bool SimBackend::Scroll(TForm* form, TPoint point, int dy) {
  if (box_open_ || !form) return false;
  return Client()->ScrollRequested(form, point, dy);
}

bool SimBackend::Hover(TControl* control, bool inside) {
  if (!Reachable(control)) return false;
  Client()->Dispatch([=] { inside ? control->MouseEnter() : control->MouseLeave(); });
  return true;
}

bool SimBackend::PressMouse(TControl* control) {
  if (!Reachable(control)) return false;
  Client()->Dispatch([=] { control->MouseDown(); });
  return true;
}

// A control hidden or disabled since its press gets no MouseUp.
bool SimBackend::ReleaseMouse(TControl* control, bool inside) {
  if (!Reachable(control)) return false;
  Client()->Dispatch([=] { control->MouseUp(inside); });
  return true;
}

bool SimBackend::Click(TControl* control) {
  if (!Reachable(control)) return false;
  PointerUsedOn(control->ParentForm());
  Hover(control, true);
  PressMouse(control);
  // The click may open a modal window; the pointer leaves the button after it.
  Client()->Dispatch([=] { control->MouseUp(true); });
  Client()->Dispatch([=] { control->MouseLeave(); });
  return true;
}

bool SimBackend::PressKey(TKey key, TShiftState shift) {
  TForm* form = Client()->ActiveForm();
  if (box_open_ || !Reachable(form)) return false;
  if (keys_reach_buttons_) return PressKeyOnButtons(form, key, shift);
  Client()->Dispatch([=] { form->KeyDown(key, shift); });
  return true;
}

void SimBackend::ChangeDisplay(TSize primary, TRect desktop, TPoint shift) {
  screen_ = primary;
  desktop_ = desktop;
  // Told last, so that a client asking for the screen or desktop size from here gets the new ones.
  Client()->DisplayChanged(shift);
}

// A desktop gives a disabled window's close box no input, as it gives its
// buttons none.
bool SimBackend::CloseWindow(TForm* form) { return Reachable(form) && Client()->CloseRequested(form); }

}  // namespace toolkit::sim
