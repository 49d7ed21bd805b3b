// The simulated desktop for the tests every backend passes alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "Desktop.h"
#include "PaintedMessageBox.h"
#include "Program.h"
#include "SimBackend.h"
#include "SimPeer.h"

namespace {

using toolkit::sim::Ms;

// The middle of a control, in its form's client area.
TPoint CentreInForm(const TControl& control) {
  TPoint centre{control.Left() + control.Width() / 2, control.Top() + control.Height() / 2};
  for (const TControl* p = control.Parent(); p && p->Parent(); p = p->Parent()) {
    centre.X += p->Left();
    centre.Y += p->Top();
  }
  return centre;
}

class SimDesktop : public conformance::Desktop {
 public:
  const char* Name() const override { return "simulated desktop"; }

  int Run(std::vector<conformance::Step> steps) override {
    toolkit::sim::SimBackend sim({1024, 768});
    sim_ = &sim;
    steps_.assign(steps.begin(), steps.end());
    Pump();
    const int result = RunProgram(sim);
    sim_ = nullptr;
    return result;
  }

  void Click(TControl* control) override { sim_->Click(control); }
  void CloseWindow(TForm* form) override { sim_->CloseWindow(form); }
  // The release goes to the pressed control wherever it happens, as a
  // desktop's capture sends it.
  // The pointer is handed in where it is, in the window's client area, and
  // the class library finds the control under it.
  void PressAndRelease(TControl* pressed, TControl* released_over) override {
    TForm* form = pressed->ParentForm();
    const TPoint press = CentreInForm(*pressed);
    if (!sim_->PointerMove(form, press) || !sim_->PointerDown(form, press)) return;
    sim_->PointerLeave(form);
    const TPoint release =
        released_over ? CentreInForm(*released_over) : TPoint{form->ClientWidth() + 40, form->ClientHeight() + 40};
    if (released_over) sim_->PointerMove(form, release);
    sim_->PointerUp(form, release);
  }
  // A window's close box is one action; a press let go elsewhere is nothing.
  void PressCloseBoxAndReleaseOff(TForm*) override {}
  // The box is drawn, and its close box pressed and let go on the title bar,
  // through the box's own rules.
  void PressMessageBoxCloseBoxAndReleaseOff() override {
    const toolkit::PaintedMessageBox* box = sim_->OpenBox();
    ASSERT_NE(box, nullptr) << "no message box is up";
    const TRect close = box->CloseBox();
    EXPECT_TRUE(sim_->BoxPointerDown({close.Left + close.Width() / 2, close.Top + close.Height() / 2}));
    EXPECT_TRUE(sim_->BoxPointerUp({close.Left - 20, close.Top + close.Height() / 2}));
  }
  void Busy(int ms) override { sim_->Busy(Ms(ms)); }
  bool MoveWindowByUser(TForm* form, TPoint left_top) override { return sim_->MoveWindowByUser(form, left_top); }
  TPoint WindowPlace(const TForm* form) override {
    const toolkit::sim::SimPeer* peer = sim_->PeerOf(form);
    return peer ? TPoint{peer->Bounds().Left, peer->Bounds().Top} : TPoint{};
  }
  void PressKeys(const std::vector<Key>& keys) override {
    for (const Key& k : keys) sim_->PressKey(k.key, k.shift ? TShiftState{ssShift} : TShiftState{0});
  }

  void AnswerNextMessageBox(std::string caption, std::function<void()> while_open,
                            std::function<bool()> answer_when) override {
    toolkit::sim::SimBackend* sim = sim_;
    sim->responder = [this, sim, caption, while_open, answer_when](const toolkit::MessageBoxRequest& request) {
      // The responder answers one box; dropping it ends this very lambda, so
      // what it needs is taken first.
      const std::string press = caption;
      const std::function<void()> check = while_open;
      const std::function<bool()> ready = answer_when;
      SimDesktop* const desktop = this;
      toolkit::sim::SimBackend* const backend = sim;
      backend->responder = nullptr;
      check();
      if (ready) desktop->HoldTheBoxUntil(ready);
      // A click on the button, or on the close box, of the box drawn.
      const toolkit::PaintedMessageBox* box = backend->OpenBox();
      TRect target = box->CloseBox();
      for (std::size_t i = 0; i < request.buttons.size(); ++i)
        if (!press.empty() && request.buttons[i].caption == press) target = box->ButtonRects()[i];
      const TPoint middle{target.Left + target.Width() / 2, target.Top + target.Height() / 2};
      backend->BoxPointerDown(middle);
      backend->BoxPointerUp(middle);
      // Left unanswered by the click, a real box would wait on.
      if (!backend->BoxAnsweredByHand()) ADD_FAILURE() << "a click on '" << press << "' did not answer the box";
      return toolkit::sim::BoxAnswer{request.escape_result, 0};
    };
  }

  bool WindowEnabled(const TForm* form) override { return form->Enabled(); }
  const TForm* WindowOwner(const TForm* form) override { return form->Modal() ? form->ModalOwner() : nullptr; }
  bool HoldsWindow(const TForm* form) override {
    const auto& released = sim_->ReleasedForms();
    return form->Visible() && std::find(released.begin(), released.end(), form) == released.end();
  }

 private:
  // One step a virtual millisecond; a condition not yet met is asked again.
  void Pump() {
    sim_->After(Ms(1), [this] {
      if (steps_.empty()) return;
      conformance::Step& step = steps_.front();
      if (step.condition) {
        if (!step.condition()) {
          if (++waited_ms_ > 60'000) {
            ADD_FAILURE() << "gave up waiting until " << step.what;
            steps_.clear();
            return;
          }
          Pump();
          return;
        }
        waited_ms_ = 0;
        steps_.pop_front();
        Pump();
        return;
      }
      const std::function<void()> action = std::move(step.action);
      steps_.pop_front();
      Pump();
      action();
    });
  }

  // The box's loop, as a real one runs it: ticks and the script's steps in
  // virtual time, a millisecond at a time when the script has none left.
  void HoldTheBoxUntil(const std::function<bool()>& ready) {
    const Nanos opened = sim_->Now();
    while (!ready()) {
      if (sim_->Now() - opened > Ms(60'000)) {
        ADD_FAILURE() << "gave up holding the message box";
        return;
      }
      if (sim_->PendingSteps() == 0) sim_->Wait(Ms(1));
      sim_->ProcessMessages();
    }
  }

  toolkit::sim::SimBackend* sim_ = nullptr;
  std::deque<conformance::Step> steps_;
  int waited_ms_ = 0;
};

}  // namespace

conformance::Desktop& TheDesktop() {
  static SimDesktop desktop;
  return desktop;
}
