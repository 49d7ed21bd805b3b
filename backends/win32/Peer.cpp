#include "Peer.h"

#include <map>

#include "Gdi.h"

namespace toolkit::win32 {

namespace {

std::map<const ClassRecord*, PeerFactory>& Registry() {
  static std::map<const ClassRecord*, PeerFactory> registry;
  return registry;
}

const COLORREF kEdgeLight = RGB(255, 255, 255);
const COLORREF kEdgeDark = RGB(128, 128, 128);

void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  SetDCBrushColor(dc, colour);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void DrawEdgeLines(HDC dc, const RECT& r, Edge edge, int width) {
  if (edge == Edge::kNone || r.right - r.left < 2 * width || r.bottom - r.top < 2 * width) return;
  const COLORREF top_left = edge == Edge::kRaised ? kEdgeLight : kEdgeDark;
  const COLORREF bottom_right = edge == Edge::kRaised ? kEdgeDark : kEdgeLight;
  FillSolid(dc, RECT{r.left, r.top, r.right, r.top + width}, top_left);
  FillSolid(dc, RECT{r.left, r.top, r.left + width, r.bottom}, top_left);
  FillSolid(dc, RECT{r.left, r.bottom - width, r.right, r.bottom}, bottom_right);
  FillSolid(dc, RECT{r.right - width, r.top, r.right, r.bottom}, bottom_right);
}

}  // namespace

// -------------------------------------------------------------------- Peer

FormPeer* Peer::Form() {
  Peer* p = this;
  while (p->parent_) p = p->parent_;
  return dynamic_cast<FormPeer*>(p);
}

HWND Peer::Window() {
  FormPeer* form = Form();
  return form ? form->Handle() : nullptr;
}

TRect Peer::RectInForm() const {
  TRect r = bounds_;
  if (!parent_ || !parent_->parent_) return r;  // on the form itself
  const TRect origin = parent_->RectInForm();
  return ::Bounds(origin.Left + r.Left, origin.Top + r.Top, r.Width(), r.Height());
}

bool Peer::Showing() const {
  // The form's own visibility is its window's.
  for (const Peer* p = this; p->parent_; p = p->parent_)
    if (!p->visible_) return false;
  return true;
}

void Peer::Mirror() {
  MirrorPlacement();
  MirrorLook();
}

void Peer::MirrorPlacement() {
  const TControl& control = *control_;
  const TRect bounds = control.BoundsRect();
  const bool visible = control.Visible();
  enabled_ = control.Enabled();
  if (bounds == bounds_ && visible == visible_) return;
  // Both where it was and where it is now are drawn again.
  Invalidate();
  bounds_ = bounds;
  visible_ = visible;
  Invalidate();
}

void Peer::Invalidate() {
  if (!parent_) return;
  if (FormPeer* form = Form()) form->InvalidateLogical(RectInForm());
}

void Peer::Paint(HDC, const RECT&, int) {}

std::wstring Peer::AccessibleName() const { return control_ ? Wide(control_->Caption()) : std::wstring(); }

void Peer::Report(std::function<void(TControl&)> input) {
  TControl* control = control_;
  BackendClient* client = backend_.Client();
  if (control && client) client->Dispatch([control, input = std::move(input)] { input(*control); });
}

// ------------------------------------------------------------ registration

void RegisterPeer(const ClassRecord& control_class, PeerFactory factory) { Registry()[&control_class] = factory; }

std::unique_ptr<Peer> NewPeer(TControl* control, Backend& backend) {
  for (const ClassRecord* c = &control->Record(); c; c = c->Parent()) {
    const auto it = Registry().find(c);
    if (it != Registry().end()) return it->second(control, backend);
  }
  return nullptr;
}

// ------------------------------------------------------------- PaintedPeer

bool operator==(const Look& a, const Look& b) {
  return a.filled == b.filled && a.fill == b.fill && a.outer_edge == b.outer_edge && a.inner_edge == b.inner_edge &&
         a.caption == b.caption && a.font.SameFace(b.font) && a.text_color == b.text_color &&
         a.text_format == b.text_format && a.picture == b.picture && a.dense_picture == b.dense_picture;
}

void PaintedPeer::SetLook(Look look) {
  // A control reported for its bounds alone needs no repaint of its own.
  if (look == look_) return;
  look_ = std::move(look);
  Invalidate();
}

void PaintedPeer::SetCaption(Look& look, TColor text_colour, UINT format) const {
  const TControl& control = *Control();
  look.caption = Wide(control.Caption());
  look.font = control.Font();
  look.text_color = MapColor(text_colour, backend_);
  look.text_format = format | DT_NOPREFIX;
}

void PaintedPeer::Paint(HDC dc, const RECT& area, int dpi) {
  if (look_.filled) FillSolid(dc, area, look_.fill);
  // At twice the density or more, the picture drawn for it.
  const TRasterImage* picture = dpi >= 2 * kDesignDpi && look_.dense_picture ? look_.dense_picture.get()
                                                                             : look_.picture.get();
  if (picture && picture->width > 0 && picture->height > 0) {
    const TRasterImage& base = *look_.picture;
    const RECT target{area.left, area.top, area.left + Scale(base.width, dpi), area.top + Scale(base.height, dpi)};
    DrawPicture(dc, *picture, target);
  }
  const int edge = std::max(1, Scale(1, dpi));
  DrawEdgeLines(dc, area, look_.outer_edge, edge);
  DrawEdgeLines(dc, RECT{area.left + edge, area.top + edge, area.right - edge, area.bottom - edge}, look_.inner_edge,
                edge);
  if (!look_.caption.empty()) {
    HGDIOBJ old_font = SelectObject(dc, FontFor(look_.font, dpi));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, look_.text_color);
    RECT text_area = area;
    DrawTextW(dc, look_.caption.c_str(), static_cast<int>(look_.caption.size()), &text_area, look_.text_format);
    SelectObject(dc, old_font);
  }
}

void DrawPicture(HDC dc, const TRasterImage& image, const RECT& area) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = image.width;
  info.bmiHeader.biHeight = -image.height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width != image.width || height != image.height) SetStretchBltMode(dc, HALFTONE);
  StretchDIBits(dc, area.left, area.top, width, height, 0, 0, image.width, image.height, image.pixels.data(), &info,
                DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace toolkit::win32
