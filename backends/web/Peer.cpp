/*
 * Tells where each peer lies in its window, finds the peer under a pointer, and draws peers and
 * windows. A mirror call stores the control's place or look and marks the window stale. At a later
 * frame the window's `PaintDirty` draws what was marked, and peers paint from those stored values,
 * parents before children. Places are kept relative to the parent and turned into window pixels on
 * demand by walking up the parents.
 */
#include "Peer.h"

#include <algorithm>

namespace toolkit::web {

namespace {

// Rectangles that do not meet give an inverted result, which `Empty` catches: spans 0 to 10 and 20
// to 30 yield Left 20, Right 10.
TRect Intersection(const TRect& a, const TRect& b) {
  return {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right), std::min(a.Bottom, b.Bottom)};
}

bool Empty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

}  // namespace

// `parent` must be a peer of this backend and not null, since the cast is unchecked.
FormWindow& WindowUnder(toolkit::Peer* parent) { return static_cast<Peer*>(parent)->Host(); }

// -------------------------------------------------------- the backend's peers

std::unique_ptr<toolkit::Peer> WebBackend::CreatePeer(TControl* control, toolkit::Peer* parent) {
  return PeerClasses<WebBackend>::Create(control, parent, *this);
}

// -------------------------------------------------------------------- Peer

Peer::Peer(TControl* control, FormWindow& window, WebBackend& backend)
    : toolkit::Peer(control, backend), web_(backend), window_(window) {}

// Recurses through `ChildOrigin` up to a peer without a parent: a child at Left 5 in a parent at
// window Left 10 gets Left 15.
TRect Peer::RectInWindow() const {
  const auto* parent = static_cast<const Peer*>(Parent());
  const TPoint origin = parent ? parent->ChildOrigin() : TPoint{};
  return {origin.X + bounds_.Left, origin.Y + bounds_.Top, origin.X + bounds_.Right, origin.Y + bounds_.Bottom};
}

TPoint Peer::ChildOrigin() const {
  const TRect r = RectInWindow();
  return {r.Left, r.Top};
}

bool Peer::Showing() const {
  for (const toolkit::Peer* p = this; p; p = p->Parent())
    if (!static_cast<const Peer*>(p)->visible_) return false;
  return true;
}

void Peer::MirrorPlacement() {
  const TControl& control = *Control();
  const TRect bounds = Bounds(control.Left(), control.Top(), control.Width(), control.Height());
  if (bounds == bounds_ && control.Visible() == visible_) return;
  // Its old place shows what lies beneath, its new place shows it.
  InvalidateSelf();
  bounds_ = bounds;
  visible_ = control.Visible();
  InvalidateSelf();
  PlaceAccessible();
}

// Children are held lowest first, so moving each element to the end in turn leaves the page's
// elements in the same order.
void Peer::Restack() {
  InvalidateSelf();
  for (Peer* child : ChildPeers<Peer>(*this))
    if (child->accessible_) page::RaiseAccessible(child->accessible_);
}

void Peer::Paint(int window_id) { PaintChildren(window_id); }

void Peer::PaintChildren(int window_id) {
  for (Peer* child : ChildPeers<Peer>(*this))
    if (child->visible_) child->Paint(window_id);
}

// A hidden peer, or a point outside its rectangle, rules out its whole subtree, as clipping does
// in painting. Right and bottom are exclusive, so adjoining controls never share a pixel.
Peer* Peer::PeerAt(int x, int y) {
  if (!visible_) return nullptr;
  const TRect r = RectInWindow();
  if (x < r.Left || y < r.Top || x >= r.Right || y >= r.Bottom) return nullptr;
  // The topmost child first.
  const auto& children = Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Peer* hit = static_cast<Peer*>(*it)->PeerAt(x, y)) return hit;
  // With nullptr the caller's loop goes on to the sibling beneath, so a peer that takes no pointer
  // lets it through.
  return TakesPointer() ? this : nullptr;
}

// ------------------------------------------------------------- PaintedPeer

PaintedPeer::PaintedPeer(TControl* control, FormWindow& window, WebBackend& backend)
    : Peer(control, window, backend) {}

PaintedPeer::~PaintedPeer() { ReleaseImages(); }

// Id 0 means no image, so a second call does nothing. Clearing the flag lets the next picture have
// its own lookup for a dense drawing.
void PaintedPeer::ReleaseImages() {
  if (image_) page::RemoveImage(image_);
  if (image_2x_) page::RemoveImage(image_2x_);
  image_ = image_2x_ = 0;
  dense_looked_up_ = false;
}

void PaintedPeer::MirrorLook() {
  PaintedLook look = Control()->Look();
  // A control reported for its bounds alone needs no repaint of its own.
  if (look_ && look == *look_) return;
  if (!look_ || look.picture.Image() != look_->picture.Image()) {
    ReleaseImages();
    if (const auto& image = look.picture.Image(); image && image->width > 0 && image->height > 0)
      image_ = page::AddImage(image->pixels.data(), image->width, image->height);
  }
  // Measuring is a call into the page, so it is repeated only when the face or caption changes,
  // and `Paint` uses the stored result.
  if (!look_ || !look.font.SameFace(look_->font) || look.caption != look_->caption) {
    font_ = CssFont(look.font);
    caption_metrics_ = look.caption.empty() ? page::TextMetrics{} : page::Measure(font_, look.caption);
    NameAccessible(look.caption, font_);
  }
  fill_ = Resolve(look.fill, web_);
  text_color_ = Resolve(look.text_color, web_);
  // Stored last, because the comparisons above need the old look.
  look_ = std::move(look);
  InvalidateSelf();
}

void DrawEdge(int window_id, const TRect& r, Edge edge) {
  const int width = r.Right - r.Left;
  const int height = r.Bottom - r.Top;
  if (edge == Edge::kNone || width < 2 || height < 2) return;
  const TColor top_left = edge == Edge::kRaised ? kEdgeLight : kEdgeDark;
  const TColor bottom_right = edge == Edge::kRaised ? kEdgeDark : kEdgeLight;
  // The bottom and right lines are drawn after these and so own the top-right and bottom-left
  // corner pixels.
  page::Fill(window_id, r.Left, r.Top, width, 1, top_left);
  page::Fill(window_id, r.Left, r.Top, 1, height, top_left);
  page::Fill(window_id, r.Left, r.Bottom - 1, width, 1, bottom_right);
  page::Fill(window_id, r.Right - 1, r.Top, 1, height, bottom_right);
}

void PaintedPeer::Paint(int window_id) {
  // Nothing is drawn until the first `MirrorLook`.
  if (!look_) return;
  const TRect r = RectInWindow();
  const int width = r.Right - r.Left;
  const int height = r.Bottom - r.Top;
  if (width <= 0 || height <= 0) return;
  // A control shows only inside its place, as a window of its own would.
  page::Clip(window_id, r.Left, r.Top, width, height);
  if (look_->filled) page::Fill(window_id, r.Left, r.Top, width, height, fill_);
  if (image_) {
    // The drawing for a denser display, where there is one: the same
    // logical size, with detail at every pixel.
    const double ratio = page::PixelRatio();
    // Looked up at the first dense paint and once per picture, even when none is found.
    if (ratio >= 1.5 && !dense_looked_up_) {
      dense_looked_up_ = true;
      const auto dense = look_->PictureFor(ratio);
      if (dense && dense != look_->picture.Image())
        image_2x_ = page::AddImage(dense->pixels.data(), dense->width, dense->height);
    }
    const int picture = ratio >= 1.5 && image_2x_ ? image_2x_ : image_;
    // Both drawings are shown at the plain picture's size, so the dense one adds detail without
    // growing.
    page::Image(window_id, picture, r.Left, r.Top, look_->picture.Width(), look_->picture.Height());
  }
  DrawEdge(window_id, r, look_->outer_edge);
  DrawEdge(window_id, {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1}, look_->inner_edge);
  if (!look_->caption.empty()) {
    int x = r.Left;
    switch (look_->caption_alignment) {
      case TAlignment::taRightJustify: x = r.Right - caption_metrics_.width; break;
      // In a width of 100, a caption 40 wide starts 30 in.
      case TAlignment::taCenter: x = r.Left + (width - caption_metrics_.width) / 2; break;
      case TAlignment::taLeftJustify: break;
    }
    // `page::Text` wants the baseline: height 20, caption height 12 and ascent 9 give a top 4 down
    // and a baseline 13 down.
    const int top = look_->caption_centred_down ? r.Top + (height - caption_metrics_.height) / 2 : r.Top;
    page::Text(window_id, x, top + caption_metrics_.ascent, look_->caption, font_, text_color_);
  }
  // Painted before `Unclip`, so children stay inside this peer's place and lie over its look.
  PaintChildren(window_id);
  page::Unclip(window_id);
}

// ------------------------------------------------------------------ Window

Window::Window(const char* role) : id_([] {
  // Ids count up from 1 and are not reused after a window is destroyed.
  static int next = 1;
  return next++;
}()) {
  page::CreateWindow(id_, role);
}

Window::~Window() { page::DestroyWindow(id_); }

void Window::Invalidate(TRect r) {
  const TRect whole = PageRect();
  r = Intersection(r, {0, 0, whole.Right - whole.Left, whole.Bottom - whole.Top});
  if (Empty(r)) return;
  // One bounding rectangle is kept: marks of 0 to 10 and 50 to 60 on both axes become 0 to 60, and
  // what lies between is redrawn too.
  if (dirty_)
    dirty_ = TRect{std::min(dirty_->Left, r.Left), std::min(dirty_->Top, r.Top), std::max(dirty_->Right, r.Right),
                   std::max(dirty_->Bottom, r.Bottom)};
  else
    dirty_ = r;
}

void Window::InvalidateAll() {
  const TRect whole = PageRect();
  Invalidate({0, 0, whole.Right - whole.Left, whole.Bottom - whole.Top});
}

bool Window::PaintDirty() {
  // A hidden window keeps its mark and is drawn once shown.
  if (!dirty_ || !Shown()) return false;
  const TRect r = *dirty_;
  // Cleared before `Draw`, so that a mark made while drawing is kept for the next frame.
  dirty_.reset();
  page::Begin(id_, r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  Draw();
  page::End(id_);
  return true;
}

void Window::Place(const TRect& bounds, const std::string& title) {
  // Kept for `Replace`, which places the window again with the same title.
  title_ = title;
  if (page::PlaceWindow(id_, bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top, title))
    InvalidateAll();
}

}  // namespace toolkit::web
