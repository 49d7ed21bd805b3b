// A form's window: its frame, title, place and density, the back buffer its
// windowless controls are drawn into, and the mouse and keys it hears.
#pragma once

#include "WinApi.h"

#include <optional>

#include "Forms.h"
#include "Peer.h"

namespace toolkit::win32 {

class FormPeer : public PaintedPeer {
 public:
  FormPeer(TForm* form, Backend& backend);
  ~FormPeer() override;

  HWND Handle() const { return window_; }
  int Dpi() const { return dpi_; }
  TForm* FormControl() const { return static_cast<TForm*>(Control()); }

  // Shows or hides the window; `activate` brings it to the front as well.
  void ShowWindowNow(bool show);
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
