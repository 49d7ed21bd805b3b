// A form's window: the class library's frame, title bar and close box drawn
// on its canvas around the client area, where its controls are painted. The
// page has no window system: the frame is the one the class library reckons
// with (Forms.h's nominal frame), so a layout fits as it was designed.
#pragma once

#include "Forms.h"
#include "Peer.h"
#include "KeyboardRouter.h"
#include "PointerRouter.h"
#include "WindowFrame.h"

namespace toolkit::web {

class FormWindow : public PaintedPeer, public Window {
 public:
  FormWindow(TForm* form, toolkit::Peer* parent, WebBackend& backend);
  ~FormWindow() override;

  TForm& Form() const { return form_; }

  // toolkit::Peer
  void ShowWindow(bool show) override;
  bool Activate() override;
  void Withdraw() override;

  // Peer
  TRect RectInWindow() const override;
  TPoint ChildOrigin() const override;

  // Window
  TRect PageRect() const override { return bounds_; }
  bool Shown() const override { return shown_; }
  bool TakesInput() const override;
  void PointerDown(int x, int y) override;
  void PointerUp(int x, int y) override;
  void PointerMove(int x, int y) override;
  void PointerLeave() override;
  void Scroll(int x, int y, int dy) override;
  void KeyDown(TKey key, TShiftState shift) override;
  void CloseByUser() override;
  void ScreenChanged(TSize was, TSize now) override;
  void Press(int element) override;  // Accessible.cpp
  void Focus(int element) override;  // Keyboard.cpp

  // The peer leaves the window: the pointer no longer presses or hovers it.
  void Forget(const Peer* peer);
  // Under a modal window, as last mirrored: its controls show no focus ring
  // (the modal one has the focus).
  bool Inert() const { return inert_; }

 protected:
  void MirrorText() override;
  void MirrorPlacement() override;
  void MirrorInput() override;
  void Draw() override;

 private:
  FrameExtents Frame() const { return form_.Frame(); }
  // On a phone the bar's close control has an element of its own in the
  // page's tree: a finger's target that a screen reader reaches too. (On a
  // desktop the frame is the window system's furniture, not the window's.)
  void PlaceCloseElement();
  // The frame as it is drawn now.
  TWindowFrame Furniture() const;
  TRect CloseBox() const;
  // Whether it is shown covering the whole page, without a frame: the
  // exercise screen, which takes the browser's full screen.
  bool CoversPage() const;
  void FollowPageCover();
  page::Touch TouchNow() const;

  TForm& form_;
  bool shown_ = false;
  bool modal_ = false;
  // Whether it has been placed on the page.
  bool placed_ = false;
  PointerRouter pointer_{*this};
  // Every button by the keys, as a page's are (Keyboard.cpp).
  KeyboardRouter keys_;
  KeyboardRouter::Hooks KeyboardHooks();
  bool close_pressed_ = false;
  bool covers_page_ = false;
  int close_element_ = 0;
  bool inert_ = false;
  PagePaintCache frame_cache_;
};

}  // namespace toolkit::web
