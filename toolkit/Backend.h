// The interface between the class library and what shows its windows: real
// Qt widgets, or the simulated desktop used by the tests. The class library
// owns all control state; a backend mirrors it and reports input and time.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Graphics.h"
#include "Types.h"

class TControl;
class TForm;

namespace toolkit {

// The thickness of a window's frame: outer size = client size + these.
struct FrameExtents {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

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
};

class Backend {
 public:
  virtual ~Backend() = default;

  // --- Time: a monotonic clock, and a wake-up for the earliest timer deadline.
  virtual Nanos Now() = 0;
  // Called whenever the earliest deadline of the running timers changes
  // (nullopt: no timer runs). The backend then calls
  // TApplication::FireDueTimer when that moment has come.
  virtual void WakeAt(std::optional<Nanos> deadline) = 0;

  // --- Message loop: handle at least one pending message (input, timer,
  // window-manager request), waiting for one if none is pending.
  virtual void ProcessMessages() = 0;

  // --- Display.
  virtual TSize PrimaryScreenSize() = 0;
  virtual TRect DesktopRect() = 0;
  virtual TColor SystemColor(TColor system_color) = 0;
  virtual FrameExtents Frame(TFormBorderStyle style) = 0;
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
  virtual void SetApplicationIcon(const TRasterImage& icon) = 0;

  // --- Message boxes: modal, with a nested message loop; returns the modal
  // result of the button pressed.
  virtual TModalResult MessageBox(const MessageBoxRequest& request) = 0;
};

}  // namespace toolkit
