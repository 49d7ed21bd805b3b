// The keyboard among a window's controls, on a desktop whose every button is
// reached by the keys (the web's, where a page's buttons take Tab, Enter and
// Space and a dialog closes on Escape): the order the focus goes round in,
// the control that holds it, its ring, and the keys that move and press it.
// A desktop whose buttons keep to the mouse (Qt, Win32: only the text takes
// the focus) has no router and hands its keys to the form as they come.
//
// The ring shows only once the keys are used, and hides again when the
// pointer is, as browsers show :focus-visible: a person using the mouse
// sees each window exactly as it was designed.
#pragma once

#include <functional>
#include <vector>

#include "Peer.h"
#include "Types.h"

namespace toolkit {

class KeyboardRouter {
 public:
  struct Hooks {
    // The focus went to `peer`, nullptr for the window itself: the backend
    // moves its own focus there (what assistive technology follows) and
    // shows a ring where the class library does not draw one (a text box).
    std::function<void(Peer* peer, bool ring)> focus_moved;
    // A key asks the window to close, as its close box does.
    std::function<void()> close;
  };

  // The tree under `window`, the window's own peer.
  KeyboardRouter(Peer& window, Hooks hooks) : window_(window), hooks_(std::move(hooks)) {}
  KeyboardRouter(const KeyboardRouter&) = delete;
  KeyboardRouter& operator=(const KeyboardRouter&) = delete;

  // The controls the focus stops at, in its order: the window's own focus
  // order first (its text boxes, by tab order), then its buttons in the order
  // they were made, the order they are read in; each shown and enabled.
  std::vector<Peer*> FocusOrder() const;

  // A key pressed while the window is the active one. Tab and Shift+Tab move
  // the focus along the order, round at its ends, and show the ring; Enter
  // and Space press the focused button; every other key, and Enter or Space
  // with no button focused, goes to the form. Escape that the form leaves
  // closes a modal window with a frame: a reading page, About.
  void Key(TKey key, TShiftState shift);
  // The focus was moved to `peer` from outside the keys (a screen reader):
  // the next Tab goes on from there.
  void FocusedFromOutside(Peer* peer);
  // The pointer was used: the ring hides until the keys move the focus again.
  void PointerUsed();

  Peer* Focused() const { return focused_; }
  bool RingShown() const { return ring_; }
  // The peer leaves the tree: it no longer holds the focus.
  void Forget(const Peer* peer);
  // The window hid: nothing holds the focus any more.
  void Reset() { focused_ = nullptr; }

 private:
  void MoveFocus(int step);
  void FocusOn(Peer* peer);
  void ShowRing(Peer* peer, bool shown);

  Peer& window_;
  Hooks hooks_;
  Peer* focused_ = nullptr;
  bool ring_ = false;
};

}  // namespace toolkit
