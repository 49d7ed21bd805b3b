// A simulated desktop: a virtual clock, a fixed screen, scripted user actions
// and scripted answers to message boxes. Time moves only when the script says
// so, and every timer tick lands exactly on its deadline. Its peers record
// what the class library's sync tells them, so that tests can hold the sync.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Facets.h"
#include "Backend.h"
#include "Images.h"
#include "RecordingCanvas.h"

namespace toolkit {
class PaintedMessageBox;
class PointerRouter;
}  // namespace toolkit

namespace toolkit::sim {

constexpr Nanos Ms(long long ms) { return ms * kNanosPerMs; }

struct BoxAnswer {
  TModalResult result = mrOk;
  Nanos hold = 0;  // how long the box stays open before the answer
};

struct BoxRecord {
  MessageBoxRequest request;
  Nanos opened_at = 0;
  TModalResult result = mrNone;
  bool scripted = true;  // false: nobody had an answer ready
  // Answered by a key or the pointer on the box itself, not by the script's
  // answer.
  bool answered_by_input = false;
  // What a user saw as it opened: the class library's box (PaintedMessageBox)
  // drawn on the recording canvas, from its window's top-left corner, where
  // it lay on the screen.
  std::vector<CanvasCall> drawing;
  TRect bounds{};
};

// What the sync told a peer, in the order it was told; for kMirrored, the
// facets it was told of.
struct PeerEvent {
  enum Kind { kCreated, kMirrored, kMoved, kRestacked, kShown, kHidden, kActivated, kWithdrawn, kRemoved };
  Kind kind;
  const TControl* control;
  Facets facets{};
  bool operator==(const PeerEvent&) const = default;
};

class SimPeer;

class SimBackend : public Backend {
 public:
  explicit SimBackend(TSize screen = {1024, 768});
  ~SimBackend() override;

  // ---- The script. Each step runs `delay` after the previous one; timers
  // due before it tick first. When the script runs out while the program
  // waits for input, the application is told to terminate.
  void After(Nanos delay, std::function<void()> action);
  void Wait(Nanos delay) { After(delay, nullptr); }
  // A step that runs before every other, at once: what a user does the
  // moment a window appears.
  void Next(std::function<void()> action) { steps_.push_front({0, std::move(action)}); }
  // Told of every window as it comes on the screen.
  std::function<void(TForm*)> on_shown;
  bool ScriptExhausted() const { return exhausted_; }
  std::size_t PendingSteps() const { return steps_.size(); }

  // ---- Message boxes: answers are taken in order; with none queued the
  // responder decides, and without one the default button is pressed.
  void Answer(TModalResult result, Nanos hold = 0) { answers_.push_back({result, hold}); }
  std::function<BoxAnswer(const MessageBoxRequest&)> responder;
  const std::vector<BoxRecord>& Boxes() const { return boxes_; }
  bool BoxOpen() const { return box_open_; }
  // The box that is up, as the class library draws and runs it, or nullptr.
  // While the script's answer is decided (the responder runs), a user's hand
  // on it: keys, and the pointer in the box's window coordinates (frame
  // included), by the box's own rules. An answer given so wins over the
  // script's. False, and nothing done, with no box up or one answered.
  const PaintedMessageBox* OpenBox() const { return open_box_; }
  bool BoxKey(TKey key, TShiftState shift = 0);
  bool BoxPointerDown(TPoint at);
  bool BoxPointerUp(TPoint at);
  // What that hand answered the box that is up, if it answered.
  std::optional<TModalResult> BoxAnsweredByHand() const { return box_input_answer_; }

  // ---- User actions, each dispatched like real input. They return false
  // when the control cannot be reached (hidden, disabled, under a modal).
  bool Click(TControl* control);
  bool PressMouse(TControl* control);
  bool ReleaseMouse(TControl* control, bool inside);
  bool Hover(TControl* control, bool inside);
  // The pointer over a window's client area, in its coordinates, as a
  // window system hands it in: the class library finds the control under it.
  // False, and nothing done, when the window cannot be reached; the release
  // reaches the window wherever it comes while a press is held (capture).
  bool PointerMove(TForm* form, TPoint point);
  bool PointerLeave(TForm* form);
  bool PointerDown(TForm* form, TPoint point);
  bool PointerUp(TForm* form, TPoint point);
  // A finger's drag over a window's client area, `dy` pixels of content
  // further down; false when nothing there scrolls or the window cannot be
  // reached.
  bool Scroll(TForm* form, TPoint point, int dy);
  // The user drags a shown window so that its outer top-left corner lands
  // at `left_top`, as a window manager moves it, and the window system tells
  // the program; false, and nothing done, when the window is not on the
  // screen. Also under a modal window: a window manager moves those too.
  bool MoveWindowByUser(TForm* form, TPoint left_top);
  // The close box of a window's frame; false, and nothing done, when the
  // window cannot be reached (hidden, disabled under a modal window, a box up).
  bool CloseWindow(TForm* form);
  // A key pressed on the keyboard: it goes to the active window.
  bool PressKey(TKey key, TShiftState shift = 0);
  // Whether the keys reach the buttons, as on the web (KeyboardRouter.h);
  // off, as on the desktops the program was designed for, they go to the
  // active form alone.
  void SetKeysReachButtons(bool on) { keys_reach_buttons_ = on; }
  // The control holding the keys' focus in the active window, or nullptr.
  const TControl* KeyboardFocus() const;
  // Keeps the program busy for a while without handling messages, as a slow
  // handler would.
  void Busy(Nanos duration) { now_ += duration; }

  // ---- Display. The setters change it unannounced, as before the program
  // looks; ChangeDisplay changes it as a window system does while the
  // program runs, and tells the program: the primary's size, the span of all
  // monitors (in the new primary's coordinates) and how far those moved.
  void SetScreenSize(TSize size) { screen_ = size; desktop_ = {0, 0, size.cx, size.cy}; }
  void SetDesktop(TRect desktop) { desktop_ = desktop; }
  void ChangeDisplay(TSize primary, TRect desktop, TPoint shift = {});
  void ChangeDisplay(TSize primary) { ChangeDisplay(primary, {0, 0, primary.cx, primary.cy}); }
  void SetExecutablePath(std::string path) { executable_ = std::move(path); }
  // A finger on a touch screen rather than a mouse: with a phone's size, a
  // phone (FormFactor.h).
  void SetCoarsePointer(bool coarse) { coarse_pointer_ = coarse; }

  // ---- What the program did.
  // Flushes of the sync so far.
  int FlushCount() const { return flush_count_; }
  // Flushes of the sync when the last message box opened.
  int FlushCountAtLastBox() const { return flush_count_at_box_; }
  // The forms whose windows were withdrawn for good.
  const std::vector<TForm*>& ReleasedForms() const { return released_; }
  // The peer showing `control`, or nullptr while it has none.
  const SimPeer* PeerOf(const TControl* control) const;
  // What the sync told the peers since recording began (off at first: a long
  // run would keep every tick's record).
  void RecordPeers(bool on) { recording_ = on; }
  const std::vector<PeerEvent>& PeerLog() const { return peer_log_; }
  void ClearPeerLog() { peer_log_.clear(); }
  const std::vector<TRasterImage>& ApplicationIcon() const { return icon_; }
  // Called after every flush (the moment the screen would be painted).
  std::function<void()> on_paint;

  // Backend
  Nanos Now() override { return now_; }
  void ProcessMessages() override;
  TSize PrimaryScreenSize() override { return screen_; }
  TRect DesktopRect() override { return desktop_; }
  bool CoarsePointer() override { return coarse_pointer_; }
  TColor SystemColor(TColor system_color) override;
  TSize TextExtent(const TFont& font, const std::string& text) override;
  std::string ExecutablePath() override { return executable_; }
  void SetApplicationIcon(const std::vector<TRasterImage>& sizes) override { icon_ = sizes; }
  TModalResult MessageBox(const MessageBoxRequest& request) override;

 protected:
  std::unique_ptr<Peer> CreatePeer(TControl* control, Peer* parent) override;
  void Synced() override;
  void ArmWakeUp(std::optional<Nanos> deadline) override { wake_ = deadline; }

 private:
  friend class SimPeer;
  friend class SimFormPeer;
  void Record(PeerEvent::Kind kind, const TControl* control, Facets facets = {}) {
    if (recording_) peer_log_.push_back({kind, control, facets});
  }

  struct Step {
    Nanos delay;
    std::function<void()> action;
  };
  // Tells the program where the windows moved since it last looked at its
  // messages stand now.
  void TellWindowMoves();
  bool Reachable(TControl* control) const;
  void PointerUsedOn(TForm* form);
  bool PressKeyOnButtons(TForm* form, TKey key, TShiftState shift);
  // The router of the form's window, shown and reachable; nullptr otherwise.
  PointerRouter* PointerOf(TForm* form);
  // Fires every timer due up to `until` (message boxes keep their loop going).
  void RunTimersUntil(Nanos until);

  bool keys_reach_buttons_ = false;
  Nanos now_ = Ms(1000);
  Nanos last_step_ = Ms(1000);
  std::optional<Nanos> wake_;
  std::deque<Step> steps_;
  // Windows the window system moved, in the order it moved them.
  std::vector<TControl*> window_moves_;
  std::deque<BoxAnswer> answers_;
  std::vector<BoxRecord> boxes_;
  bool box_open_ = false;
  PaintedMessageBox* open_box_ = nullptr;
  std::optional<TModalResult> box_input_answer_;
  bool exhausted_ = false;
  TSize screen_;
  TRect desktop_;
  bool coarse_pointer_ = false;
  std::string executable_ = "/usr/bin/zorvela";
  std::vector<TForm*> released_;
  bool recording_ = false;
  std::vector<PeerEvent> peer_log_;
  std::vector<TRasterImage> icon_;
  int flush_count_ = 0;
  int flush_count_at_box_ = 0;
};

}  // namespace toolkit::sim
