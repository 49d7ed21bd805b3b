// Every control by the keys, as a web page's are: the window's keyboard
// router (KeyboardRouter.h) moves the focus round its text and buttons, and
// the page's focus follows it, so that a screen reader reads the control
// the ring is on; a press of a key goes through the router to the form.
#include <emscripten.h>

#include "FormWindow.h"
#include "Peer.h"

namespace toolkit::web {

namespace {
EM_JS(void, zv_focus_text, (int id, int ring_rgb), { ZorvelaPage.focusText(id, ring_rgb); });
}  // namespace

void page::FocusText(int id, int ring_rgb) { zv_focus_text(id, ring_rgb); }

// A painted control's element takes the page's focus; the class library
// draws its ring on the canvas.
void Peer::TakeFocus(bool) {
  if (accessible_) page::FocusAccessible(accessible_);
}

bool Peer::WindowTakesFocusRing() const { return !window_.Inert(); }

KeyboardRouter::Hooks FormWindow::KeyboardHooks() {
  return {[](toolkit::Peer* peer, bool ring) {
            if (peer) static_cast<Peer*>(peer)->TakeFocus(ring);
          },
          [this] { CloseByUser(); }};
}

void FormWindow::KeyDown(TKey key, TShiftState shift) {
  // The page's key codes are the virtual-key codes for the keys named.
  const TKey k = NamedKey(key);
  if (k == 0) return;
  keys_.Key(k, shift);
}

// A screen reader moved the page's focus to a control: the keys go on from
// there.
void FormWindow::Focus(int element) {
  if (Peer* peer = FindAccessible(element); peer && peer != this) keys_.FocusedFromOutside(peer);
}

}  // namespace toolkit::web
