// What shows the class library's controls on Windows: one peer class per
// control class, each registered once for its control class. Forms are
// top-level windows; a memo is an edit window of its own, so that its text
// can be selected and copied; every other control is drawn by its form into
// the form's back buffer, so a tick that recolours a band costs one copy to
// the screen and never flickers. A peer keeps a copy of what it draws, taken
// when it mirrors its control after a handler, so a paint never shows a
// handler's half-done changes and never reaches into a control that is gone.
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
#include "Published.h"

namespace toolkit::win32 {

class FormPeer;

// How a screen reader sees a control.
enum class AccessibleKind { kWindow, kDialog, kPane, kStaticText, kGraphic, kPushButton, kText };

class Peer {
 public:
  Peer(TControl* control, Backend& backend) : backend_(backend), control_(control) {}
  virtual ~Peer() = default;
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // The control, until the backend forgets it.
  TControl* Control() const { return control_; }
  void Unlink() { control_ = nullptr; }

  // --- The tree of peers of one window, in the order they are drawn.
  Peer* Parent() const { return parent_; }
  void SetParent(Peer* parent) { parent_ = parent; }
  std::vector<Peer*>& Children() { return children_; }
  // The form peer at the root of the tree.
  FormPeer* Form();
  // The window the peer draws in or is, once it has one.
  HWND Window();

  // --- The state last mirrored, in logical pixels relative to the parent.
  const TRect& Bounds() const { return bounds_; }
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  // The bounds in the form's client area, logical pixels.
  TRect RectInForm() const;
  // Whether it and every peer between it and its form show.
  bool Showing() const;

  // Copies the control's state, and has its form repaint what changed.
  void Mirror();

  // Draws the peer, windowless ones only; `area` is its rectangle in the
  // form's client area, physical pixels.
  virtual void Paint(HDC dc, const RECT& area, int dpi);
  // A control with a window of its own: the form does not draw it.
  virtual bool OwnWindow() const { return false; }
  // Whether mouse input over the peer goes to what lies under it.
  virtual bool MouseTransparent() const { return false; }
  // Mouse input, windowless controls only.
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void MouseDown() {}
  virtual void MouseUp(bool inside) { (void)inside; }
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
  virtual void MirrorPlacement();
  virtual void MirrorLook() = 0;
  // Runs input to the control as one of the program's event handlers.
  void Report(std::function<void(TControl&)> input);
  // The peer's rectangle is drawn again at the next paint.
  void Invalidate();

  Backend& backend_;

 private:
  TControl* control_;
  Peer* parent_ = nullptr;
  std::vector<Peer*> children_;
  TRect bounds_;
  bool visible_ = false;
  bool enabled_ = true;
  inline static long last_accessible_id_ = 0;
  const long accessible_id_ = ++last_accessible_id_;
};

// ------------------------------------------------------------ registration

using PeerFactory = std::unique_ptr<Peer> (*)(TControl* control, Backend& backend);
void RegisterPeer(const ClassRecord& control_class, PeerFactory factory);

// Registers PeerClass as the peer of ControlClass and its descendants that
// have none of their own. One static instance in the peer's unit.
template <class ControlClass, class PeerClass>
struct PeerRegistration {
  PeerRegistration() {
    RegisterPeer(ControlClass::ClassInfo(), [](TControl* control, Backend& backend) -> std::unique_ptr<Peer> {
      return std::make_unique<PeerClass>(static_cast<ControlClass*>(control), backend);
    });
  }
};

// The peer for a control, its state not yet mirrored: the one registered for
// its class or its nearest ancestor class; nullptr for a control nothing shows.
std::unique_ptr<Peer> NewPeer(TControl* control, Backend& backend);

// --------------------------------------------------------- painted controls

enum class Edge { kNone, kRaised, kSunken };

// Everything a windowless control draws.
struct Look {
  bool filled = true;
  COLORREF fill = 0;
  Edge outer_edge = Edge::kNone;
  Edge inner_edge = Edge::kNone;
  std::wstring caption;
  TFont font;
  COLORREF text_color = 0;
  UINT text_format = 0;  // DrawText's format
  std::shared_ptr<const TRasterImage> picture;
  std::shared_ptr<const TRasterImage> dense_picture;
};

bool operator==(const Look& a, const Look& b);

class PaintedPeer : public Peer {
 public:
  using Peer::Peer;
  void Paint(HDC dc, const RECT& area, int dpi) override;
  std::wstring AccessibleName() const override { return look_.caption; }

 protected:
  void SetLook(Look look);
  // Puts the control's caption into `look`, in its font and `text_colour`,
  // laid out by DrawText's `format`.
  void SetCaption(Look& look, TColor text_colour, UINT format) const;

 private:
  Look look_;
};

// Draws `image` into `area`, scaled to it when the sizes differ.
void DrawPicture(HDC dc, const TRasterImage& image, const RECT& area);

// ------------------------------------------------------------------- forms

// A form's window, the root of every tree of peers: its frame, title, place
// and density, the back buffer its windowless controls are drawn into, and
// the mouse and keys it hears.
class FormPeer : public PaintedPeer {
 public:
  FormPeer(TForm* form, Backend& backend);
  ~FormPeer() override;

  HWND Handle() const { return window_; }
  int Dpi() const { return dpi_; }
  TForm* FormControl() const { return static_cast<TForm*>(Control()); }

  void ShowWindowNow(bool show);
  // Brings the window to the front as the active one.
  void Activate();
  // Paints what was invalidated, now.
  void PaintNow();
  // Marks a rectangle of the client area, in logical pixels, for repainting.
  void InvalidateLogical(const TRect& rect);
  // The topmost windowless peer under a point of the client area, logical
  // pixels, that takes mouse input.
  Peer* PeerAt(TPoint point);
  // The form's window class, registered once.
  static const wchar_t* WindowClass();
  // A peer of the window is gone: input no longer goes to it.
  void PeerGone(Peer* peer);

  AccessibleKind Kind() const override { return modal_ ? AccessibleKind::kDialog : AccessibleKind::kWindow; }
  std::wstring AccessibleName() const override { return title_; }

 protected:
  void MirrorPlacement() override;
  void MirrorLook() override;

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Create();
  void Place();
  void OnPaint();
  void PaintTree(HDC dc, Peer& peer, POINT origin);
  void OnMouseMove(TPoint point);
  void OnMouseLeave();
  void SetHovered(Peer* peer);

  HWND window_ = nullptr;
  int dpi_ = 96;
  bool modal_ = false;
  std::wstring title_;
  // The client bounds last given to the window, logical pixels.
  std::optional<TRect> applied_bounds_;
  // The back buffer: a bitmap the size of the client area.
  HDC buffer_dc_ = nullptr;
  HBITMAP buffer_ = nullptr;
  HGDIOBJ buffer_old_ = nullptr;
  SIZE buffer_size_{};
  Peer* hovered_ = nullptr;
  Peer* pressed_ = nullptr;
  bool tracking_leave_ = false;
};

}  // namespace toolkit::win32
