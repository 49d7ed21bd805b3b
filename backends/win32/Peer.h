// What shows the class library's controls on Windows: one peer class per
// control class, each registered once for its control class, made and told
// what changed by the class library's sync. Forms are top-level windows; a
// memo is an edit window of its own, so that its text can be selected and
// copied; every other control is drawn by its form into the form's back
// buffer, so a tick that recolours a band costs one copy to the screen and
// never flickers. A painted peer draws the look its control gives
// (PaintedLook.h), kept from its last mirror. The sync tells each peer only
// the facets that changed.
#pragma once

#include "WinApi.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Backend.h"
#include "Controls.h"
#include "Forms.h"
#include "Graphics.h"
#include "PaintedLook.h"
#include "PointerRouter.h"

namespace toolkit::win32 {

class FormPeer;
class Win32Backend;

// How a screen reader sees a control.
enum class AccessibleKind { kWindow, kDialog, kPane, kStaticText, kGraphic, kPushButton, kText };

class Peer : public toolkit::Peer {
 public:
  Peer(TControl* control, Win32Backend& backend);

  // --- The tree of peers of one window, in the order they are drawn.
  Peer* Parent() const { return static_cast<Peer*>(toolkit::Peer::Parent()); }
  ChildPeers<Peer> Children() const { return ChildPeers<Peer>(*this); }
  // The form peer at the root of the tree.
  FormPeer* Form();
  // The window the peer draws in or is, once it has one.
  HWND Window();

  // --- The state last mirrored, in logical pixels relative to the parent:
  // what its form's paints, hit tests and screen readers go by.
  const TRect& Bounds() const { return bounds_; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  // The bounds in the form's client area, logical pixels.
  TRect RectInForm() const;
  // Whether it and every peer between it and its form show.
  bool Showing() const;

  // Draws the peer, windowless ones only; `area` is its rectangle in the
  // form's client area in physical pixels, `logical` in the class library's.
  virtual void Paint(HDC dc, const RECT& area, const TRect& logical, int dpi);
  // A control with a window of its own: the form does not draw it.
  virtual bool OwnWindow() const { return false; }
  // Its place in the form's client area, logical pixels, while it shows
  // drawn on the form.
  std::optional<TRect> PointerArea() const override;
  // The density changed, or the window was made anew.
  virtual void DensityChanged() {}
  // The colours of a control with a window of its own, asked by its form:
  // sets the text colours in `dc` and returns the background brush.
  virtual HBRUSH ColourWindow(HDC dc) {
    (void)dc;
    return nullptr;
  }

  // --- Screen readers.
  // A number given to no other peer of the run: how screen readers name the
  // peer from one call to the next, whatever comes and goes between them.
  long AccessibleId() const { return accessible_id_; }
  virtual AccessibleKind Kind() const = 0;
  virtual std::wstring AccessibleName() const;
  virtual bool Pressable() const { return false; }
  // A press asked for by assistive technology: the same input as a click.
  virtual void Press() {}

 protected:
  // Where it lies and whether it shows; its form repaints what changed.
  void MirrorPlacement() override;
  void MirrorVisibility() override;
  void MirrorInput() override;
  void Restack() override;
  void Removing() override;
  // The peer's rectangle is drawn again at the next paint.
  void Invalidate();

  Win32Backend& win32_;

 private:
  TRect bounds_;
  bool visible_ = false;
  bool enabled_ = true;
  inline static long last_accessible_id_ = 0;
  const long accessible_id_ = ++last_accessible_id_;
};

template <class ControlClass, class PeerClass>
using PeerRegistration = toolkit::PeerRegistration<Win32Backend, ControlClass, PeerClass>;

// --------------------------------------------------------- painted controls

// A control drawn from its look, on its form's window: what it states to
// assistive technology (its role, name and action) is its control's.
class PaintedPeer : public Peer {
 public:
  PaintedPeer(TControl* control, Win32Backend& backend);
  PaintedPeer(TControl* control, toolkit::Peer*, Win32Backend& backend) : PaintedPeer(control, backend) {}
  void Paint(HDC dc, const RECT& area, const TRect& logical, int dpi) override;
  AccessibleKind Kind() const override { return kind_; }
  std::wstring AccessibleName() const override { return name_; }
  bool Pressable() const override { return pressable_; }
  void Press() override;

 protected:
  void MirrorLook() override;
  void MirrorText() override;

 private:
  // The look last mirrored, and the name a screen reader reads.
  std::optional<PaintedLook> look_;
  std::wstring name_;
  const AccessibleKind kind_;
  const bool pressable_;
};

// ------------------------------------------------------------------- forms

// A form's window, the root of every tree of peers: its frame, title, place
// and density, the back buffer its windowless controls are drawn into, and
// the mouse and keys it hears.
class FormPeer : public PaintedPeer {
 public:
  FormPeer(TForm* form, toolkit::Peer* parent, Win32Backend& backend);
  ~FormPeer() override;

  HWND Handle() const { return window_; }
  int Dpi() const { return dpi_; }
  TForm* FormControl() const { return static_cast<TForm*>(Control()); }

  void ShowWindow(bool show) override;
  bool Activate() override;
  void Withdraw() override;
  // Paints what was invalidated, now.
  void PaintNow();
  // Marks a rectangle of the client area, in logical pixels, for repainting.
  void InvalidateLogical(const TRect& rect);
  // The form's window class, registered once.
  static const wchar_t* WindowClass();
  // A peer of the window is gone: input no longer goes to it.
  void PeerGone(Peer* peer);

  AccessibleKind Kind() const override { return modal_ ? AccessibleKind::kDialog : AccessibleKind::kWindow; }
  // Its title, as the window holds it.
  std::wstring AccessibleName() const override;

 protected:
  void MirrorPlacement() override;
  void MirrorLook() override;
  void MirrorText() override;
  // The window shows and hides with ShowWindow.
  void MirrorVisibility() override {}
  void MirrorInput() override;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Create();
  void Place();
  // Tells the form, from the loop, where its window stands now.
  void ReportMoveLater();
  void OnPaint();
  void PaintTree(HDC dc, Peer& peer, POINT origin);
  void OnMouseMove(TPoint point);
  void OnMouseLeave();
  void BringForward();

  HWND window_ = nullptr;
  int dpi_ = 96;
  bool modal_ = false;
  // While Place moves the window: the move is the program's own.
  bool placing_ = false;
  // The back buffer: a bitmap the size of the client area.
  HDC buffer_dc_ = nullptr;
  HBITMAP buffer_ = nullptr;
  HGDIOBJ buffer_old_ = nullptr;
  SIZE buffer_size_{};
  PointerRouter pointer_{*this};
  bool tracking_leave_ = false;
};

}  // namespace toolkit::win32
