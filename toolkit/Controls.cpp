/*
 * Moves, colours and lays out a tree of controls, and tells the installed change sync what differs
 * afterwards. Bounds set by the program enter through SetBounds, which also retakes the anchor
 * rules; layout uses PlaceBounds, which leaves those rules alone. Either way a container whose
 * size changed runs Realign on its children, so a resize travels down the tree. Colour and font
 * travel down too, to children still marked as following their parent. While a layout is being
 * read, Realign and the anchor rules wait for Loaded, which has to clear the loading flag first.
 */
#include "Controls.h"

#include <algorithm>

#include "BackendAndTimers.h"
#include "Published.h"

using toolkit::ClassRecord;
using toolkit::Property;
using toolkit::PropertyArg;

// ---------------------------------------------------------------- records

const ClassRecord& TControl::ClassInfo() {
  using P = Property<TControl>;
  // Edits the control's font in place, so a change the font reports reaches the OnChange handler
  // set in the constructor.
  const auto font = [](const char* name, void (*set)(TFont&, const PropertyArg&)) {
    return P::Custom(name, [set](TControl& c, const PropertyArg& v) { set(c.Font(), v); });
  };
  static const ClassRecord record(
      "TControl", &TComponent::ClassInfo(), nullptr,
      {P::Int("Left", &TControl::SetLeft),
       P::Int("Top", &TControl::SetTop),
       P::Int("Width", &TControl::SetWidth),
       P::Int("Height", &TControl::SetHeight),
       P::Bool("Visible", &TControl::SetVisible),
       P::Bool("Enabled", &TControl::SetEnabled),
       P::Color("Color", &TControl::SetColor),
       P::Bool("ParentColor", &TControl::SetParentColor),
       P::Bool("ParentFont", &TControl::SetParentFont),
       P::String("Caption", &TControl::SetCaption),
       P::Event("OnClick", &TControl::OnClick),
       P::Enum<TCursor>("Cursor", &TControl::SetCursor,
                        {{"crDefault", TCursor::crDefault}, {"crArrow", TCursor::crArrow}, {"crNo", TCursor::crNo}}),
       P::Enum<TAlign>("Align", &TControl::SetAlign,
                       {{"alNone", TAlign::alNone},
                        {"alTop", TAlign::alTop},
                        {"alBottom", TAlign::alBottom},
                        {"alLeft", TAlign::alLeft},
                        {"alRight", TAlign::alRight},
                        {"alClient", TAlign::alClient}}),
       P::Set("Anchors", &TControl::SetAnchors,
              {{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}}),
       font("Font.Name", [](TFont& f, const PropertyArg& v) { f.SetName(v.String()); }),
       font("Font.Height", [](TFont& f, const PropertyArg& v) { f.SetHeight(v.Int()); }),
       font("Font.Size", [](TFont& f, const PropertyArg& v) { f.SetSize(v.Int()); }),
       font("Font.Color", [](TFont& f, const PropertyArg& v) { f.SetColor(v.Color()); }),
       font("Font.Charset",
            [](TFont& f, const PropertyArg& v) {
              f.SetCharset(v.Enum<int>({{"DEFAULT_CHARSET", 1}, {"RUSSIAN_CHARSET", 204}, {"ANSI_CHARSET", 0}}));
            }),
       font("Font.Style", [](TFont& f, const PropertyArg& v) {
         f.SetStyle(v.Set({{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline},
                           {"fsStrikeOut", fsStrikeOut}}));
       })});
  return record;
}

const ClassRecord& TWinControl::ClassInfo() {
  static const ClassRecord record("TWinControl", &TControl::ClassInfo(), nullptr, {});
  return record;
}

const ClassRecord& TGraphicControl::ClassInfo() {
  static const ClassRecord record("TGraphicControl", &TControl::ClassInfo(), nullptr, {});
  return record;
}

// ---------------------------------------------------------------- TControl

TControl::TControl(TComponent* owner) : TComponent(owner) {
  // A change reported by the font itself counts as the control's own, so the control stops
  // following its parent. ParentFontChanged detaches this handler while it copies, to avoid just
  // that.
  font_.OnChange = [this](bool face) {
    parent_font_ = false;
    FontChanged(face);
  };
}

// The font handler captures this, so it goes first. The parent is left last, while the control's
// alignment and visibility can still be read by RemoveControl.
TControl::~TControl() {
  font_.OnChange = nullptr;
  if (toolkit::ControlChanges* sync = toolkit::InstalledChanges()) sync->ControlDestroyed(this);
  if (parent_) parent_->RemoveControl(this);
}

toolkit::PaintedLook TControl::Look() const {
  toolkit::PaintedLook look;
  look.fill = Color();
  return look;
}

void TControl::Changed(toolkit::Facets facets) {
  if (toolkit::ControlChanges* sync = toolkit::InstalledChanges()) sync->Changed(this, facets);
}

// Parents hold children without owning them; Owner does that. The old parent closes the gap first,
// then parent_ is set before the colour and font hooks run, because they read from it.
void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_) {
    parent_->InsertControl(this);
    if (parent_color_) ParentColorChanged();
    if (parent_font_) ParentFontChanged();
    if (visible_ && align_ != TAlign::alNone) parent_->Realign();
  }
  Changed(toolkit::Facet::kParent);
}

// Climbs to the topmost control; the result is null when that one is not a form.
TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return c->AsForm();
}

// All four fields are stored before anyone is told, since BoundsChanged may lay out children from
// the new size.
void TControl::PlaceBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const bool size_changed = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Changed(toolkit::Facet::kPlacement);
  BoundsChanged(size_changed);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Bounds set to what they are change nothing, not even the anchor rules.
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  const bool size_changed = width != width_ || height != height_;
  PlaceBounds(left, top, width, height);
  // During loading the rules are left to Loaded, which takes them from the finished bounds.
  if (!Loading()) UpdateAnchorRules();
  // An aligned control that changes size moves its siblings.
  if (size_changed && parent_ && visible_ && (align_ != TAlign::alNone || parent_->LaysOutEveryControl()))
    parent_->Realign();
}

// Without a parent, left and top are screen coordinates already, which ends the recursion.
TPoint TControl::ClientOrigin() const {
  if (!parent_) return {left_, top_};
  const TPoint p = parent_->ClientOrigin();
  return {p.X + left_, p.Y + top_};
}

TRect TControl::ScreenRect() const {
  if (!parent_) return BoundsRect();
  const TPoint p = parent_->ClientOrigin();
  return Bounds(p.X + left_, p.Y + top_, width_, height_);
}

void TControl::SetAlign(TAlign align) {
  if (align == align_) return;
  align_ = align;
  // What the alignment moves reports its own bounds.
  if (parent_) parent_->Realign();
}

void TControl::SetAnchors(TAnchors anchors) {
  if (anchors == anchors_) return;
  anchors_ = anchors;
  if (!Loading()) UpdateAnchorRules();
}

// A zero original_parent_size_ means there is no rule, and ApplyAnchors then does nothing.
// Otherwise each axis keeps one number: the width or height if both sides are anchored, the left
// or top if only the far side is, else the centre, which goes unused when only the near side is
// anchored.
void TControl::UpdateAnchorRules() {
  if (!parent_ || anchors_ == kDefaultAnchors) {
    original_parent_size_ = {};
    return;
  }
  if (anchors_ & akRight)
    anchor_rules_.X = (anchors_ & akLeft) ? width_ : left_;
  else
    anchor_rules_.X = left_ + width_ / 2;
  if (anchors_ & akBottom)
    anchor_rules_.Y = (anchors_ & akTop) ? height_ : top_;
  else
    anchor_rules_.Y = top_ + height_ / 2;
  original_parent_size_ = {parent_->ClientWidth(), parent_->ClientHeight()};
}

// Works from the stored rule and not from the last position, so repeated resizes add up no
// rounding. Take a control at left 300, width 80, in a parent 400 wide that grows to 500. Anchored
// right only, it moves to 300 + 100 = 400; anchored left and right, its width becomes 500 - (400 -
// 80) = 180; anchored to neither, its centre 340 scales to 425 and its left becomes 385.
void TControl::ApplyAnchors(int parent_width, int parent_height) {
  if (align_ != TAlign::alNone || anchors_ == kDefaultAnchors) return;
  if (original_parent_size_.cx <= 0 || original_parent_size_.cy <= 0) return;
  int left = left_;
  int top = top_;
  int width = width_;
  int height = height_;
  if (anchors_ & akRight) {
    if (anchors_ & akLeft)
      width = parent_width - (original_parent_size_.cx - anchor_rules_.X);
    else
      left = anchor_rules_.X + (parent_width - original_parent_size_.cx);
  } else if (!(anchors_ & akLeft)) {
    left = MulDiv(anchor_rules_.X, parent_width, original_parent_size_.cx) - width / 2;
  }
  if (anchors_ & akBottom) {
    if (anchors_ & akTop)
      height = parent_height - (original_parent_size_.cy - anchor_rules_.Y);
    else
      top = anchor_rules_.Y + (parent_height - original_parent_size_.cy);
  } else if (!(anchors_ & akTop)) {
    top = MulDiv(anchor_rules_.Y, parent_height, original_parent_size_.cy) - height / 2;
  }
  PlaceBounds(left, top, width, height);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Changed(toolkit::Facet::kVisibility);
  // Hidden controls take no space in a layout, so both showing and hiding move the siblings.
  if (parent_ && (align_ != TAlign::alNone || parent_->LaysOutEveryControl())) parent_->Realign();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Changed(toolkit::Facet::kInput);
  EnabledChanged();
}

void TControl::SetColor(TColor color) {
  // Cleared before the comparison: setting the colour the control already has still detaches it
  // from its parent's.
  parent_color_ = false;
  if (color == color_) return;
  color_ = color;
  Changed(toolkit::Facet::kLook);
  ColorChanged();
}

void TControl::SetParentColor(bool value) {
  parent_color_ = value;
  if (value) ParentColorChanged();
}

// A parent calls this on every child, so the flag is tested here. In a container ColorChanged
// passes the change on; a child that already has the colour stops the descent.
void TControl::ParentColorChanged() {
  if (parent_color_ && parent_ && color_ != parent_->Color()) {
    color_ = parent_->Color();
    Changed(toolkit::Facet::kLook);
    ColorChanged();
  }
}

void TControl::SetParentFont(bool value) {
  if (value) ParentFontChanged();
  // Set here as well because ParentFontChanged returns early without a parent; SetParent later
  // sees the flag and copies the font then.
  parent_font_ = value;
}

void TControl::ParentFontChanged() {
  if (!parent_) return;
  // Compared before Assign, after which the two faces would no longer differ.
  const bool face = !font_.SameFace(parent_->Font());
  auto handler = std::move(font_.OnChange);
  font_.Assign(parent_->Font());
  font_.OnChange = std::move(handler);
  parent_font_ = true;
  FontChanged(face);
}

void TControl::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  TextChanged();
}

void TControl::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Changed(toolkit::Facet::kInput);
}

void TControl::ShowFocusRing(bool shown) {
  if (shown == focus_ring_shown_) return;
  focus_ring_shown_ = shown;
  Changed(toolkit::Facet::kLook);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

// The base call clears the loading flag; the rules are then measured against the parent's client
// size at this moment.
void TControl::Loaded() {
  TComponent::Loaded();
  UpdateAnchorRules();
}

// ------------------------------------------------------------- TWinControl

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// Children are only detached here, not destroyed. With parent_ null, their own destructors do not
// call back into a parent that is gone.
TWinControl::~TWinControl() {
  for (TControl* c : controls_) c->parent_ = nullptr;
  controls_.clear();
}

void TWinControl::InsertControl(TControl* c) { controls_.push_back(c); }

void TWinControl::RemoveControl(TControl* c) {
  // Taken off the list before Realign, so the remaining controls are laid out without it.
  controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
  if (c->Visible() && c->Align() != TAlign::alNone) Realign();
}

void TWinControl::Loaded() {
  TControl::Loaded();
  Realign();
}

void TWinControl::BoundsChanged(bool size_changed) {
  // Children are placed relative to the parent, so a mere move needs no new layout.
  if (size_changed) Realign();
}

// Children that take their parent's colour follow its changes.
void TWinControl::ColorChanged() {
  for (TControl* c : controls_) c->ParentColorChanged();
}

// Children that take their parent's font follow its changes; ParentFontChanged
// ends in FontChanged, so the change travels down the whole tree.
void TWinControl::FontChanged(bool face) {
  TControl::FontChanged(face);
  for (TControl* c : controls_)
    if (c->ParentFont()) c->ParentFontChanged();
}

void TWinControl::Realign() {
  // Placing a child can lead back here through its hooks; the flag makes such a nested call return
  // at once.
  if (aligning_ || Loading()) return;
  aligning_ = true;
  TRect rect{0, 0, ClientWidth(), ClientHeight()};

  // Returns a separate list sorted by present positions, so placing controls does not disturb the
  // order. With top bars at 0 and 30, one set to top 10 lands between them; equal positions keep
  // the order of insertion.
  auto ordered = [this](TAlign align) {
    std::vector<TControl*> list;
    for (TControl* c : controls_)
      if (c->align_ == align && c->visible_) list.push_back(c);
    // Within one alignment the control nearer its edge comes first.
    std::stable_sort(list.begin(), list.end(), [align](TControl* a, TControl* b) {
      switch (align) {
        case TAlign::alTop: return a->top_ < b->top_;
        case TAlign::alBottom: return a->top_ + a->height_ > b->top_ + b->height_;
        case TAlign::alLeft: return a->left_ < b->left_;
        case TAlign::alRight: return a->left_ + a->width_ > b->left_ + b->width_;
        default: return false;
      }
    });
    return list;
  };

  // On a display smaller than the bars the remaining area is empty, never of
  // negative size.
  const auto width = [&rect] { return std::max(0, rect.Width()); };
  const auto height = [&rect] { return std::max(0, rect.Height()); };
  // Each pass cuts its strip off rect for the next. In a client area of 200 by 100, a top bar of
  // 20 and a bottom bar of 10 leave 70 in height; a left bar 50 wide then leaves 150 by 70 for
  // alClient.
  for (TControl* c : ordered(TAlign::alTop)) {
    c->PlaceBounds(rect.Left, rect.Top, width(), c->height_);
    // The height is read again after placing, so a control that adjusted itself in its hook takes
    // the space it really has.
    rect.Top += c->height_;
  }
  for (TControl* c : ordered(TAlign::alBottom)) {
    c->PlaceBounds(rect.Left, rect.Bottom - c->height_, width(), c->height_);
    rect.Bottom -= c->height_;
  }
  for (TControl* c : ordered(TAlign::alLeft)) {
    c->PlaceBounds(rect.Left, rect.Top, c->width_, height());
    rect.Left += c->width_;
  }
  for (TControl* c : ordered(TAlign::alRight)) {
    c->PlaceBounds(rect.Right - c->width_, rect.Top, c->width_, height());
    rect.Right -= c->width_;
  }
  // Nothing is cut off here: several alClient controls all get the same rectangle.
  for (TControl* c : ordered(TAlign::alClient)) c->PlaceBounds(rect.Left, rect.Top, width(), height());

  // Anchors count against the whole client area, not what the bars left over; ApplyAnchors skips
  // aligned controls itself.
  for (TControl* c : controls_) c->ApplyAnchors(ClientWidth(), ClientHeight());
  aligning_ = false;
}
