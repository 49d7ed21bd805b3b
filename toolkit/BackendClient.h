// What a backend reports to: the application object, handed to the backend
// when it is installed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "Types.h"

class TForm;

namespace toolkit {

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
  // The window system moved a shown window: its user dragged it, or the
  // window manager placed it. Its outer top-left corner is now at
  // `left_top`, in the class library's coordinates, and the form takes that
  // as its place without telling the window, which is there already. A place
  // the form has already (the window system telling of a move the program
  // made) changes nothing.
  virtual void WindowMoved(TForm* form, TPoint left_top) = 0;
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

}  // namespace toolkit
