// The interface between the class library and what shows its windows: Qt
// widgets on Linux (backends/qt), Win32 windows on Windows (backends/win32), a
// canvas in the browser (backends/web), or the simulated desktop of the tests
// (backends/sim). The class library owns all control state. Its sync, here
// and in PeerSync.cpp, turns what each handler changed into the backend's
// peers (Peer.h); a backend supplies the peers, the clock, the message loop,
// the display's measures and message boxes, and reports input and time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Graphics.h"
#include "Peer.h"
#include "Types.h"

class TControl;
class TForm;
class TWinControl;

namespace toolkit {

// What a message box shows. `result` of each button is the modal result that
// pressing it gives; closing the box through its frame gives `escape_result`.
struct MessageBoxButton {
  std::string caption;
  TModalResult result = mrNone;
};

// A message box drawn by a backend of its own is laid out as Windows lays
// out its own, in layout pixels.
struct MessageBoxMetrics {
  static constexpr int kMargin = 12;
  static constexpr int kIconGap = 10;
  static constexpr int kButtonWidth = 75;
  static constexpr int kButtonHeight = 23;
  static constexpr int kButtonGap = 6;
  // Text is wrapped at this width.
  static constexpr int kTextWidthLimit = 480;
};

struct MessageBoxRequest {
  TMsgDlgType type = TMsgDlgType::mtCustom;  // mtCustom: no icon
  std::string caption;
  std::string text;
  std::vector<MessageBoxButton> buttons;
  int default_button = 0;
  TModalResult escape_result = mrCancel;
  // The form the box blocks and stays with: the one active when it opened.
  TForm* owner = nullptr;
};

// What a backend reports to: the application object, handed to the backend
// when it is installed.
class BackendClient {
 public:
  // Runs an event handler (input, a tick) the way every handler runs: what it
  // throws is reported, and what it changed is painted after it.
  virtual void Dispatch(const std::function<void()>& handler) = 0;
  // The close box of a window's frame was pressed; false when the window
  // cannot take input now (hidden, or disabled under a modal window).
  virtual bool CloseRequested(TForm* form) = 0;
  // The earliest timer deadline has come.
  virtual void TimerDue() = 0;
  virtual std::optional<Nanos> NextTimerDeadline() = 0;
  // The form the program made active: the window system brings it forward.
  virtual TForm* ActiveForm() const = 0;
  // No more input will come: the program ends.
  virtual void Terminate() = 0;
  // The display changed: a monitor's size, which monitor is the primary, or
  // monitors added or removed. The class library's coordinates count from the
  // primary's corner, so they moved with it: a place the window system kept
  // where it was is at its old coordinates plus `shift`.
  virtual void DisplayChanged(TPoint shift) = 0;
  // A finger dragged (or a wheel turned) over a window's client area at
  // `point`, in its coordinates: the innermost scroll box (TScrollBox) under
  // it scrolls its content `dy` pixels further down (up, when negative).
  // False, and nothing done, when no box is there or the window cannot
  // take input now.
  virtual bool ScrollRequested(TForm* form, TPoint point, int dy) = 0;
  // The forms the program made, in the order it made them, shown or not.
  virtual std::vector<TForm*> Forms() const = 0;
  // Ticks delivered so far, and the logical time: while a tick runs, its
  // deadline; elsewhere the backend's clock.
  virtual std::uint64_t TickCount() const = 0;
  virtual Nanos LogicalNow() const = 0;

 protected:
  ~BackendClient() = default;
};

class Backend {
 public:
  Backend() = default;
  virtual ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // The client this backend reports to, or nullptr while none is installed.
  void Attach(BackendClient* client) { client_ = client; }
  BackendClient* Client() const { return client_; }

  // --- Time: a monotonic clock, and a wake-up for the earliest timer deadline.
  virtual Nanos Now() = 0;
  // Called whenever the earliest deadline of the running timers changes
  // (nullopt: no timer runs). The backend then tells its client
  // (BackendClient::TimerDue) when that moment has come.
  void WakeAt(std::optional<Nanos> deadline) {
    wake_at_ = deadline;
    ArmWakeUp(deadline);
  }

  // --- Message loop: handle at least one pending message (input, timer,
  // window-manager request), waiting for one if none is pending.
  virtual void ProcessMessages() = 0;

  // --- Display.
  // The primary display's size in logical pixels: what the form factor is
  // decided from (FormFactor.h).
  virtual TSize PrimaryScreenSize() = 0;
  // Whether the pointer is coarse (a finger on a touch screen) rather than a
  // mouse's. A backend that cannot tell says false.
  virtual bool CoarsePointer() { return false; }
  virtual TRect DesktopRect() = 0;
  virtual TColor SystemColor(TColor system_color) = 0;
  // The size of a single line of text in a font.
  virtual TSize TextExtent(const TFont& font, const std::string& text) = 0;
  // The program's executable path, for the application title.
  virtual std::string ExecutablePath() = 0;
  // The icon of every window, as one picture at several sizes: the window
  // system picks the size it shows.
  virtual void SetApplicationIcon(const std::vector<TRasterImage>& sizes) = 0;

  // --- Message boxes: modal, with a nested message loop; returns the modal
  // result of the button pressed.
  virtual TModalResult MessageBox(const MessageBoxRequest& request) = 0;

  // --- The sync. The class library reports each change of a control's state;
  // all of them become visible together at the next Flush, run after every
  // handler: a window gets its peers when it is first shown, changes reach
  // them topmost first, new ones are stacked, windows show and hide last,
  // and the active form is brought forward.
  void ControlChanged(TControl* control) { dirty_.insert(control); }
  // The control is about to be destroyed: its peers go now.
  void ControlDestroyed(TControl* control);
  // The form was closed for good: its window hides, and its peers go once the
  // message loop is back (the close may come from one of their own handlers).
  void ReleaseForm(TForm* form);
  void Flush();

  // The peer showing `control`, or nullptr while it has none (its form was
  // never shown, or was released).
  Peer* PeerFor(const TControl* control) const;
  // The peers of the windows, in the order they were made.
  const std::vector<Peer*>& Windows() const { return windows_; }
  // The form the sync last brought forward as the active one.
  const TForm* ActivatedForm() const { return activated_form_; }
  // Controls changed since the last Flush.
  const std::set<TControl*>& Unflushed() const { return dirty_; }

 protected:
  // --- What a backend supplies to the sync.
  // A peer for `control` under `parent` (nullptr for a window), its state not
  // mirrored yet; nullptr for a control nothing shows.
  virtual std::unique_ptr<Peer> CreatePeer(TControl* control, Peer* parent) = 0;
  // Peers let go by ReleaseForm, children before parents, to be destroyed
  // once the message loop is back; here at once.
  virtual void DisposeLater(std::vector<std::unique_ptr<Peer>> peers) { peers.clear(); }
  // After every Flush, with every change handed to the peers.
  virtual void Synced() {}
  // Aims the wake-up at `deadline`, or disarms it.
  virtual void ArmWakeUp(std::optional<Nanos> deadline) = 0;

  // The backend's wake-up came: the due timer ticks, and a wake-up that came
  // with none due is aimed again.
  void WokeUp();
  // Destroys every peer: for the backend's destructor, while what the peers
  // live on is still there.
  void DestroyPeers();

 private:
  Peer* CreatePeers(TControl* control, Peer* parent);
  void Restack(const TWinControl* parent);
  // Takes the peer out of its parent's children, or out of the windows.
  void Unparent(Peer* peer);
  // Takes the peer and its tree out of the sync, children first.
  std::vector<std::unique_ptr<Peer>> Detach(Peer* peer);
  void ActivateForm();

  BackendClient* client_ = nullptr;
  std::optional<Nanos> wake_at_;
  std::map<const TControl*, std::unique_ptr<Peer>> peers_;
  std::vector<Peer*> windows_;
  std::set<TControl*> dirty_;
  const TForm* activated_form_ = nullptr;
};

}  // namespace toolkit
