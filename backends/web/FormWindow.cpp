// A form's window, drawn in the page: the class library's frame around the
// client area with the form's controls.
#include "FormWindow.h"

#include <algorithm>

namespace toolkit::web {

// The peers' calls on the window they are painted in.

void Peer::InvalidateSelf() {
  if (Showing()) window_.Invalidate(RectInWindow());
}

void Peer::Removing() {
  InvalidateSelf();
  window_.Forget(this);
}

FormWindow::FormWindow(TForm* form, toolkit::Peer*, WebBackend& backend)
    : PaintedPeer(form, *this, backend),
      toolkit::web::Window("dialog"),
      form_(*form),
      keys_(*this, KeyboardHooks()) {
  if (form_.View() == FormFactor::kPhone && form_.BorderStyle() != TFormBorderStyle::bsNone)
    close_element_ = page::CreateAccessible(page::AccessibleKind::kClose, Id(), 0);
  page::SetTouch(Id(), TouchNow());
}

page::Touch FormWindow::TouchNow() const {
  // The exercise screen takes every touch; a phone's view scrolls its pages
  // by a finger's drag; a desktop's leaves the touch to the browser.
  if (covers_page_) return page::Touch::kAll;
  return form_.View() == FormFactor::kPhone ? page::Touch::kDrag : page::Touch::kBrowser;
}

FormWindow::~FormWindow() {
  if (close_element_) page::DestroyAccessible(close_element_);
  if (covers_page_) page::SetFullScreen(Id(), false);
  web_.Remove(this);
}

void FormWindow::PlaceCloseElement() {
  if (!close_element_) return;
  const TRect box = CloseBox();
  page::PlaceAccessible(close_element_, box.Left, box.Top, box.Width(), box.Height(), true);
}

TRect FormWindow::RectInWindow() const { return {0, 0, bounds_.Right - bounds_.Left, bounds_.Bottom - bounds_.Top}; }

TPoint FormWindow::ChildOrigin() const {
  const FrameExtents frame = Frame();
  return {frame.left, frame.top};
}

void FormWindow::MirrorText() {
  PaintedPeer::MirrorText();
  // A new title is drawn anew; a window not placed yet gets it with its place.
  InvalidateAll();
  if (placed_) Place(bounds_, form_.Caption());
}

void FormWindow::MirrorPlacement() {
  Peer::MirrorPlacement();
  placed_ = true;
  Place(bounds_, form_.Caption());
  PlaceCloseElement();
  if (form_.BorderStyle() != TFormBorderStyle::bsNone && form_.View() == FormFactor::kDesktop)
    web_.FitWindow({bounds_.Right - bounds_.Left, bounds_.Bottom - bounds_.Top});
  // The backend shows and hides windows once everything on them is in place.
  FollowPageCover();
}

bool FormWindow::CoversPage() const {
  if (!shown_ || form_.BorderStyle() != TFormBorderStyle::bsNone) return false;
  const TSize screen = web_.PrimaryScreenSize();
  return bounds_.Left <= 0 && bounds_.Top <= 0 && bounds_.Right >= screen.cx && bounds_.Bottom >= screen.cy;
}

void FormWindow::FollowPageCover() {
  const bool covers = CoversPage();
  if (covers == covers_page_) return;
  covers_page_ = covers;
  page::SetTouch(Id(), TouchNow());
  page::SetFullScreen(Id(), covers);
}

void FormWindow::MirrorInput() {
  // Under a modal window the class library disables the others.
  const bool inert = !form_.Enabled();
  page::SetInert(Id(), inert);
  if (inert != inert_) InvalidateAll();
  inert_ = inert;
}

bool FormWindow::TakesInput() const { return shown_ && form_.Enabled() && Control(); }

void FormWindow::ShowWindow(bool show) {
  if (show == shown_) return;
  shown_ = show;
  if (show) {
    modal_ = form_.Modal();
    page::SetModal(Id(), modal_);
    web_.Raise(this);
    InvalidateAll();
  } else {
    pointer_.Reset();
    keys_.Reset();
  }
  page::ShowWindow(Id(), show);
  FollowPageCover();
  web_.StackChanged();
  web_.FrameNeeded();
}

bool FormWindow::Activate() {
  if (!shown_) return false;
  web_.Raise(this);
  return true;
}

void FormWindow::Withdraw() { ShowWindow(false); }

void FormWindow::Forget(const Peer* peer) {
  pointer_.Forget(peer);
  keys_.Forget(peer);
}

TWindowFrame FormWindow::Furniture() const {
  return {Frame(), Title(), web_.ActiveWindow() == this, close_pressed_, form_.View()};
}

TRect FormWindow::CloseBox() const {
  return Furniture().CloseBox({bounds_.Right - bounds_.Left, bounds_.Bottom - bounds_.Top});
}

void FormWindow::Draw() {
  const int window_id = Id();
  const FrameExtents frame = Frame();
  const int width = bounds_.Right - bounds_.Left;
  const int height = bounds_.Bottom - bounds_.Top;
  if (form_.BorderStyle() != TFormBorderStyle::bsNone) {
    PageCanvas canvas(window_id, {0, 0}, {width, height}, web_, frame_cache_);
    Furniture().Paint(canvas, {width, height});
  }
  // The client area and its controls.
  page::Clip(window_id, frame.left, frame.top, std::max(0, width - frame.left - frame.right),
             std::max(0, height - frame.top - frame.bottom));
  const TColor fill = Resolve(form_.Color(), web_);
  page::Fill(window_id, frame.left, frame.top, width - frame.left - frame.right, height - frame.top - frame.bottom, fill);
  PaintChildren(window_id);
  page::Unclip(window_id);
}

// ------------------------------------------------------------------- input

// A press on the title bar, off the close box, goes where any other press
// goes: the page does not drag windows about, so it has no move of a user's
// to tell the class library (BackendClient::WindowMoved).
void FormWindow::PointerDown(int x, int y) {
  keys_.PointerUsed();
  if (form_.BorderStyle() != TFormBorderStyle::bsNone && CloseBox().Contains({x, y})) {
    close_pressed_ = true;
    Invalidate(CloseBox());
    web_.FrameNeeded();
    return;
  }
  pointer_.Press({x, y});
}

void FormWindow::PointerUp(int x, int y) {
  if (close_pressed_) {
    close_pressed_ = false;
    Invalidate(CloseBox());
    web_.FrameNeeded();
    if (CloseBox().Contains({x, y})) CloseByUser();
    return;
  }
  pointer_.Release({x, y});
}

void FormWindow::PointerMove(int x, int y) {
  if (!close_pressed_) pointer_.Move({x, y});
}

void FormWindow::PointerLeave() { pointer_.Leave(); }

void FormWindow::Scroll(int x, int y, int dy) {
  const FrameExtents frame = Frame();
  if (BackendClient* client = web_.Client(); client && Control())
    client->ScrollRequested(&form_, {x - frame.left, y - frame.top}, dy);
}

void FormWindow::CloseByUser() {
  if (BackendClient* client = web_.Client(); client && Control()) client->CloseRequested(&form_);
}

void FormWindow::ScreenChanged(TSize was, TSize now) {
  const bool covered = bounds_.Left == 0 && bounds_.Top == 0 && bounds_.Right == was.cx && bounds_.Bottom == was.cy;
  // A window that covered the page covers it still, in either orientation;
  // a centred one is centred on the page again. The program sees them
  // moved as a window system would move them.
  if (covered && form_.BorderStyle() == TFormBorderStyle::bsNone)
    Input([now](TControl& c) { c.SetBounds(0, 0, now.cx, now.cy); });
  else if (form_.Position() == TPosition::poScreenCenter || form_.Position() == TPosition::poDesktopCenter)
    Input([](TControl& c) { c.AsForm()->PlaceByPosition(); });
}

const PeerRegistration<TForm, FormWindow> kFormWindow;

}  // namespace toolkit::web
