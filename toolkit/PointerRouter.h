// The pointer over a window's windowless controls: which control is under it,
// which one it hovers, which one took the press, and whether the release came
// over that one. A backend hands the pointer in, in the coordinates its
// peers' PointerArea() are given in; each window's peer owns one router.
#pragma once

#include "Peer.h"
#include "Types.h"

namespace toolkit {

class PointerRouter {
 public:
  // The tree under `window`, the window's own peer.
  explicit PointerRouter(Peer& window) : window_(window) {}
  PointerRouter(const PointerRouter&) = delete;
  PointerRouter& operator=(const PointerRouter&) = delete;

  // The topmost control shown at `point` that the pointer stops at (a
  // transparent one lets it through to what lies beneath), enabled or not;
  // nullptr over the window itself.
  Peer* ControlAt(TPoint point) const;
  // The one of those that takes the pointer: enabled.
  Peer* TargetAt(TPoint point) const;

  // The pointer moved to `point`: the control under it is hovered, except
  // while a press lasts, when the pressed control keeps the pointer.
  void Move(TPoint point);
  // The pointer left the window.
  void Leave();
  // The button went down at `point`: the control there takes the press and
  // the pointer until the release, wherever that comes (capture).
  void Press(TPoint point);
  // The button came up at `point`: the pressed control clicks if the release
  // is over it while it shows.
  void Release(TPoint point);

  // Whether a press is held, which the window keeps the pointer for.
  bool Pressing() const { return pressed_ != nullptr; }
  Peer* Hovered() const { return hovered_; }
  // The peer leaves the tree: the pointer no longer hovers or presses it.
  void Forget(const Peer* peer);
  // The window hid: nothing is hovered or pressed any more.
  void Reset() { hovered_ = pressed_ = nullptr; }

 private:
  void Hover(Peer* peer);
  bool Showing(const Peer& peer) const;

  Peer& window_;
  Peer* hovered_ = nullptr;
  Peer* pressed_ = nullptr;
};

}  // namespace toolkit
