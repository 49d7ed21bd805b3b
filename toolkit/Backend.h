// The interface between the class library and what shows its windows: real
// Qt widgets, or the simulated desktop used by the tests. The class library
// owns all control state; a backend mirrors it and reports input and time.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Graphics.h"
#include "Types.h"

class TControl;
class TForm;

namespace toolkit {

// What a message box shows. `result` of each button is the modal result that
// pressing it gives; closing the box through its frame gives `escape_result`.
struct MessageBoxButton {
  std::string caption;
  TModalResult result = mrNone;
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

 protected:
  ~BackendClient() = default;
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The client this backend reports to, or nullptr while none is installed.
  void Attach(BackendClient* client) { client_ = client; }
  BackendClient* Client() const { return client_; }

  // --- Time: a monotonic clock, and a wake-up for the earliest timer deadline.
  virtual Nanos Now() = 0;
  // Called whenever the earliest deadline of the running timers changes
  // (nullopt: no timer runs). The backend then tells its client
  // (BackendClient::TimerDue) when that moment has come.
  virtual void WakeAt(std::optional<Nanos> deadline) = 0;

  // --- Message loop: handle at least one pending message (input, timer,
  // window-manager request), waiting for one if none is pending.
  virtual void ProcessMessages() = 0;

  // --- Display.
  virtual TSize PrimaryScreenSize() = 0;
  virtual TRect DesktopRect() = 0;
  virtual TColor SystemColor(TColor system_color) = 0;
  // The size of a single line of text in a font.
  virtual TSize TextExtent(const TFont& font, const std::string& text) = 0;
  // The program's executable path, for the application title.
  virtual std::string ExecutablePath() = 0;

  // --- Windows. The class library reports each change of a control's state;
  // the backend makes all of them visible together at the next Flush.
  virtual void ControlChanged(TControl* control) = 0;
  // The control is about to be destroyed: forget it.
  virtual void ControlDestroyed(TControl* control) = 0;
  // The form was closed for good: its window resources may be released.
  virtual void ReleaseForm(TForm* form) = 0;
  // Called after every handler: paint what changed.
  virtual void Flush() = 0;
  // The icon of every window, as one picture at several sizes: the window
  // system picks the size it shows.
  virtual void SetApplicationIcon(const std::vector<TRasterImage>& sizes) = 0;

  // --- Message boxes: modal, with a nested message loop; returns the modal
  // result of the button pressed.
  virtual TModalResult MessageBox(const MessageBoxRequest& request) = 0;

 private:
  BackendClient* client_ = nullptr;
};

}  // namespace toolkit
