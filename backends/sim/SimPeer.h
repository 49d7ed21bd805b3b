// The simulated desktop's peers: they keep what the sync last told them and,
// while the desktop records, say so in its log.
#pragma once

#include "Backend.h"
#include "Controls.h"
#include "PaintedLook.h"
#include "KeyboardRouter.h"
#include "PointerRouter.h"

namespace toolkit::sim {

class SimBackend;

class SimPeer : public Peer {
 public:
  SimPeer(TControl* control, Peer* parent, SimBackend& backend);

  // What the peer last mirrored.
  const PaintedLook& Look() const { return look_; }
  const TRect& Bounds() const { return bounds_; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  // Its place in its form's client area.
  TRect RectInForm() const;
  std::optional<TRect> PointerArea() const override;
  // Paints the look last mirrored, at the size last mirrored.
  void Paint(TCanvas& canvas) const { look_.Paint(canvas, {bounds_.Width(), bounds_.Height()}); }

  using Peer::Mirror;
  // Records the facets it is told of, then mirrors them.
  void Mirror(Facets facets) override;

 protected:
  void MirrorLook() override { look_ = Control()->Look(); }
  void MirrorPlacement() override { bounds_ = Control()->BoundsRect(); }
  void MirrorVisibility() override { visible_ = Control()->Visible(); }
  void MirrorInput() override { enabled_ = Control()->Enabled(); }
  bool MoveTo(Peer* parent) override;
  void Restack() override;
  void Removing() override;

  SimBackend& sim_;
  // Where the window system put the window: there, until told otherwise.
  void MovedTo(TPoint left_top) { bounds_ = ::Bounds(left_top.X, left_top.Y, bounds_.Width(), bounds_.Height()); }

 private:
  PaintedLook look_;
  TRect bounds_;
  bool visible_ = false;
  bool enabled_ = true;
};

class SimFormPeer : public SimPeer {
 public:
  SimFormPeer(TForm* form, Peer* parent, SimBackend& backend);

  // Whether the window is on the screen.
  bool Shown() const { return shown_; }

  void ShowWindow(bool show) override;
  bool Activate() override;
  void Withdraw() override;

  // The pointer over the client area.
  PointerRouter& Pointer() { return pointer_; }
  // The keys, where the desktop gives them to the buttons.
  KeyboardRouter& Keys() { return keys_; }
  // The window dragged by its user, as a window manager moves it.
  void MoveByUser(TPoint left_top);

 protected:
  void Removing() override;
  // Placed where the program says; the window system tells of the move.
  void MirrorPlacement() override;

 private:
  bool shown_ = false;
  PointerRouter pointer_{*this};
  KeyboardRouter keys_;
};

}  // namespace toolkit::sim
