// A form's window: its frame, title bar and close box drawn on its canvas
// around the client area, where its controls are painted.
#pragma once

#include "Forms.h"
#include "Peer.h"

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
  void KeyDown(TKey key, TShiftState shift) override;
  void CloseByUser() override;
  void ScreenChanged(TSize was, TSize now) override;
  void Press(int element) override;  // Accessible.cpp

  // The peer leaves the window: the pointer no longer presses or hovers it.
  void Forget(const Peer* peer);

 protected:
  void MirrorPlacement() override;
  void MirrorInput() override;
  void Draw() override;

 private:
  FrameExtents Frame() const { return NominalFrame(form_.BorderStyle()); }
  TRect CloseBox() const;
  void Hover(Peer* peer);
  // Whether it is shown covering the whole page, without a frame: the
  // exercise screen, which takes the browser's full screen.
  bool CoversPage() const;
  void FollowPageCover();

  TForm& form_;
  bool shown_ = false;
  bool modal_ = false;
  std::optional<TRect> placed_;
  std::string title_;
  // The peer that took the pointer's press, and the one under the pointer.
  Peer* pressed_ = nullptr;
  Peer* hovered_ = nullptr;
  bool close_pressed_ = false;
  bool covers_page_ = false;
};

}  // namespace toolkit::web
