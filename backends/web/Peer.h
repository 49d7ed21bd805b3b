// The peers of the browser backend: one class per control class, each
// registered for its control class. A window's controls are painted on its
// canvas, lowest first, each clipped to its own and its parents' places; a
// painted peer draws the look its control gives (PaintedLook.h), kept from
// its last mirror, so a frame never shows a handler's half-done changes. The
// sync tells each peer only the facets that changed.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Backend.h"
#include "Controls.h"
#include "MessageBoxLayout.h"
#include "PageCanvas.h"
#include "PaintedLook.h"
#include "WebBackend.h"

namespace toolkit::web {

class FormWindow;

class Peer : public toolkit::Peer {
 public:
  Peer(TControl* control, FormWindow& window, WebBackend& backend);
  ~Peer() override;

  // The window the peer is drawn in.
  FormWindow& Host() const { return window_; }
  // The control's place in its window's pixels, and where its children's
  // coordinates start.
  virtual TRect RectInWindow() const;
  virtual TPoint ChildOrigin() const;
  // Whether it shows: itself and every parent visible.
  bool Showing() const;
  // Paints the peer and its children, inside the window's current clip.
  virtual void Paint(int window_id);
  // Its place in its window's pixels while it is shown on the window's
  // canvas (PointerRouter.h).
  std::optional<TRect> PointerArea() const override;
  // Whether it takes a press, a screen reader's too.
  virtual bool TakesPointer() const { return false; }
  // Input to the control, as one of the program's handlers.
  void Input(std::function<void(TControl&)> input) { Report(std::move(input)); }

  // Its element in the page's accessibility tree (Accessible.cpp), or 0.
  int AccessibleElement() const { return accessible_; }
  // The peer of this tree whose element is `element`, or nullptr.
  Peer* FindAccessible(int element);
  // A screen reader's press: the control's default action.
  void PressForAssistiveTechnology();
  // The keys moved the focus here: the page's focus follows (Keyboard.cpp).
  virtual void TakeFocus(bool ring);
  // Whether its window shows a focus ring now: not under a modal window,
  // which has the focus (Keyboard.cpp).
  bool WindowTakesFocusRing() const;
  // It or a parent moved, showed or hid: the page's elements laid over the
  // canvas at its place and its children's follow (MemoPeer.cpp).
  virtual void Follow();

 protected:
  void MirrorPlacement() override;
  void MirrorVisibility() override;
  void MirrorInput() override;
  void Restack() override;
  void Removing() override;
  void InvalidateSelf();
  void PaintChildren(int window_id);
  // Gives the control an element in the page's accessibility tree, inside
  // its parent's element or its window's.
  void MakeAccessible(page::AccessibleKind kind, toolkit::Peer* parent);
  void PlaceAccessible();
  void NameAccessible(const std::string& caption, const std::string& css_font);

  WebBackend& web_;
  FormWindow& window_;
  // The bounds and visibility last mirrored, in the parent's coordinates:
  // what the window's paints and the pointer go by.
  TRect bounds_{};
  bool visible_ = false;

 private:
  int accessible_ = 0;
  // The peer whose element holds this one's, or nullptr for the window's.
  const Peer* accessible_parent_ = nullptr;
};

// The window of the peer that will be `parent`'s child.
FormWindow& WindowUnder(toolkit::Peer* parent);

template <class ControlClass, class PeerClass>
using PeerRegistration = toolkit::PeerRegistration<WebBackend, ControlClass, PeerClass>;

// A control drawn from its look, with an element in the page's
// accessibility tree for what it states to assistive technology.
class PaintedPeer : public Peer {
 public:
  // A control on the window of `parent`.
  PaintedPeer(TControl* control, toolkit::Peer* parent, WebBackend& backend);
  // A window's own peer, which the window's element stands for.
  PaintedPeer(TControl* control, FormWindow& window, WebBackend& backend);
  ~PaintedPeer() override;

  void Paint(int window_id) override;

 protected:
  void MirrorLook() override;
  // Its name in the page's tree, in the face it is drawn in.
  void MirrorText() override;
  void MirrorFace() override { PaintedPeer::MirrorText(); }

 private:
  std::optional<PaintedLook> look_;
  PagePaintCache paint_cache_;
};

}  // namespace toolkit::web
