/*
 * Keeps a copy of what each control last showed and draws from that copy. MirrorPlacement and
 * MirrorLook compare the control with the copy, store what changed and mark the rectangles
 * concerned on the form at the root of the tree. Stored bounds are logical pixels relative to the
 * parent; RectInForm adds them up, while Paint gets a rectangle already in physical pixels.
 */
#include "Peer.h"

#include "Gdi.h"

namespace toolkit::win32 {

namespace {

// Uses the stock DC brush, recoloured for each call, so no brush has to be created or deleted.
void FillSolid(HDC dc, const RECT& r, COLORREF colour) {
  SetDCBrushColor(dc, colour);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

COLORREF Colour(TColor rgb) { return RGB(RedOf(rgb), GreenOf(rgb), BlueOf(rgb)); }

void DrawEdgeLines(HDC dc, const RECT& r, Edge edge, int width) {
  if (edge == Edge::kNone || r.right - r.left < 2 * width || r.bottom - r.top < 2 * width) return;
  const COLORREF top_left = Colour(edge == Edge::kRaised ? kEdgeLight : kEdgeDark);
  const COLORREF bottom_right = Colour(edge == Edge::kRaised ? kEdgeDark : kEdgeLight);
  FillSolid(dc, RECT{r.left, r.top, r.right, r.top + width}, top_left);
  FillSolid(dc, RECT{r.left, r.top, r.left + width, r.bottom}, top_left);
  // The bottom and right lines come last, so they own the two corners they share with the top and
  // left lines.
  FillSolid(dc, RECT{r.left, r.bottom - width, r.right, r.bottom}, bottom_right);
  FillSolid(dc, RECT{r.right - width, r.top, r.right, r.bottom}, bottom_right);
}

UINT TextFormat(const PaintedLook& look) {
  UINT across = DT_LEFT;
  switch (look.caption_alignment) {
    case TAlignment::taRightJustify: across = DT_RIGHT; break;
    case TAlignment::taCenter: across = DT_CENTER; break;
    case TAlignment::taLeftJustify: break;
  }
  // DT_VCENTER takes effect only together with DT_SINGLELINE; DT_NOPREFIX draws an ampersand in a
  // caption as it is.
  return across | (look.caption_centred_down ? DT_VCENTER : DT_TOP) | DT_SINGLELINE | DT_NOPREFIX;
}

}  // namespace

// -------------------------------------------------------------------- Peer

FormPeer* Peer::Form() {
  Peer* p = this;
  while (p->Parent()) p = p->Parent();
  return dynamic_cast<FormPeer*>(p);
}

HWND Peer::Window() {
  FormPeer* form = Form();
  return form ? form->Handle() : nullptr;
}

// A button at (5, 5) in a panel at (10, 20) on the form gives (15, 25). The form's own position is
// left out of the sum.
TRect Peer::RectInForm() const {
  TRect r = bounds_;
  if (!Parent() || !Parent()->Parent()) return r;  // on the form itself
  const TRect origin = Parent()->RectInForm();
  return ::Bounds(origin.Left + r.Left, origin.Top + r.Top, r.Width(), r.Height());
}

bool Peer::Showing() const {
  // The form's own visibility is its window's.
  for (const Peer* p = this; p->Parent(); p = p->Parent())
    if (!p->visible_) return false;
  return true;
}

void Peer::MirrorPlacement() {
  const TControl& control = *Control();
  const TRect bounds = control.BoundsRect();
  const bool visible = control.Visible();
  // Stored before the early return: a change of this alone is kept but repaints nothing here.
  enabled_ = control.Enabled();
  if (bounds == bounds_ && visible == visible_) return;
  // Both where it was and where it is now are drawn again.
  Invalidate();
  bounds_ = bounds;
  visible_ = visible;
  Invalidate();
}

void Peer::Invalidate() {
  if (!Parent()) return;
  if (FormPeer* form = Form()) form->InvalidateLogical(RectInForm());
}

void Peer::Restack() {
  if (FormPeer* form = Form()) form->InvalidateLogical(RectInForm());
}

void Peer::Removing() {
  if (!Parent()) return;
  if (FormPeer* form = Form()) {
    // Done while the parent link still leads to the form, which must drop its pointers to this
    // peer before it goes.
    form->PeerGone(this);
    form->InvalidateLogical(RectInForm());
  }
}

void Peer::Paint(HDC, const RECT&, int) {}

std::wstring Peer::AccessibleName() const { return Control() ? Wide(Control()->Caption()) : std::wstring(); }

// ------------------------------------------------------------- PaintedPeer

void PaintedPeer::MirrorLook() {
  PaintedLook look = Control()->Look();
  // A control reported for its bounds alone needs no repaint of its own.
  if (look_ && look == *look_) return;
  fill_ = MapColor(look.fill, backend_);
  text_color_ = MapColor(look.text_color, backend_);
  // Compared before look_ is replaced below, so the text is converted again only when it changed.
  if (!look_ || look.caption != look_->caption) caption_ = Wide(look.caption);
  text_format_ = TextFormat(look);
  look_ = std::move(look);
  Invalidate();
}

// Draws nothing before the first mirror. Later steps cover earlier ones: fill, picture, edges,
// then caption.
void PaintedPeer::Paint(HDC dc, const RECT& area, int dpi) {
  if (!look_) return;
  if (look_->filled) FillSolid(dc, area, fill_);
  // On a denser display, the picture drawn for its density where there is one.
  const auto picture = look_->PictureFor(static_cast<double>(dpi) / kDesignDpi);
  if (picture && picture->width > 0 && picture->height > 0) {
    const TPicture& base = look_->picture;
    // Sized from the base picture, not the chosen one: at twice the design density a base 16 wide
    // fills 32 pixels, whichever picture is drawn.
    const RECT target{area.left, area.top, area.left + Scale(base.Width(), dpi), area.top + Scale(base.Height(), dpi)};
    DrawPicture(dc, *picture, target);
  }
  const int edge = std::max(1, Scale(1, dpi));
  DrawEdgeLines(dc, area, look_->outer_edge, edge);
  DrawEdgeLines(dc, RECT{area.left + edge, area.top + edge, area.right - edge, area.bottom - edge}, look_->inner_edge,
                edge);
  if (!caption_.empty()) {
    HGDIOBJ old_font = SelectObject(dc, FontFor(look_->font, dpi));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text_color_);
    RECT text_area = area;
    DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text_area, text_format_);
    // The font must not stay selected in a device context that outlives this call.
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
