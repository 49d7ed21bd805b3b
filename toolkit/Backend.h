// The interface between the class library and what shows its windows: Qt
// widgets on Linux (backends/qt), Win32 windows on Windows (backends/win32), a
// canvas in the browser (backends/web), or the simulated desktop of the tests
// (backends/sim). The class library owns all control state, and its sync
// (PeerSync.h) turns what each handler changed into the backend's peers
// (Peer.h); a backend supplies the peers, the clock, the message loop, the
// display's measures and message boxes, and reports input and time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BackendClient.h"
#include "MessageBoxRequest.h"
#include "Peer.h"
#include "Types.h"

class TControl;
class TFont;
struct TRasterImage;

namespace toolkit {

class PeerSync;

class Backend {
 public:
  Backend() = default;
  virtual ~Backend() = default;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // The client this backend reports to and the sync that makes its peers,
  // or nullptr while none is installed.
  void Attach(BackendClient* client, const PeerLookup* peers) {
    client_ = client;
    peers_ = peers;
  }
  BackendClient* Client() const { return client_; }
  // The peer showing `control`, or nullptr while it has none (its form was
  // never shown, or was released).
  Peer* PeerFor(const TControl* control) const;
  // The peers of the windows, in the order they were made.
  const std::vector<Peer*>& Windows() const;
  // The form the sync last brought forward as the active one.
  const TForm* ActivatedForm() const;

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
  // result of the button pressed. What the program changed before is on the
  // screen already: the class library synced it.
  virtual TModalResult MessageBox(const MessageBoxRequest& request) = 0;

 protected:
  friend class PeerSync;

  // --- What a backend supplies to the sync.
  // A peer for `control` under `parent` (nullptr for a window), its state not
  // mirrored yet; nullptr for a control nothing shows.
  virtual std::unique_ptr<Peer> CreatePeer(TControl* control, Peer* parent) = 0;
  // Peers let go by a release, children before parents, to be destroyed
  // once the message loop is back; here at once.
  virtual void DisposeLater(std::vector<std::unique_ptr<Peer>> peers);
  // After every flush of the sync, with every change handed to the peers.
  virtual void Synced() {}
  // Aims the wake-up at `deadline`, or disarms it.
  virtual void ArmWakeUp(std::optional<Nanos> deadline) = 0;

  // The backend's wake-up came: the due timer ticks, and a wake-up that came
  // with none due is aimed again.
  void WokeUp();

 private:
  BackendClient* client_ = nullptr;
  const PeerLookup* peers_ = nullptr;
  std::optional<Nanos> wake_at_;
};

}  // namespace toolkit
