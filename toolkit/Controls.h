// Controls: bounds, visibility, colour, font, caption, alignment and anchors.
#pragma once

#include <string>
#include <vector>

#include "Facets.h"
#include "Classes.h"
#include "Graphics.h"
#include "PaintedLook.h"
#include "Types.h"

class TWinControl;
class TForm;

// What a control is to assistive technology; each backend maps it to its
// platform's roles (AT-SPI, MSAA, the page's accessibility tree).
enum class TAccessibleRole { arClient, arPane, arStaticText, arGraphic, arPushButton, arText };

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;
  static const toolkit::ClassRecord& ClassInfo();
  const toolkit::ClassRecord& Record() const override { return ClassInfo(); }

  TWinControl* Parent() const { return parent_; }
  void SetParent(TWinControl* parent);
  // The form this control lies on (the control itself for a form).
  TForm* ParentForm() const;
  // The control as a window of its own, if it is one.
  virtual TForm* AsForm() const { return nullptr; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  virtual void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  virtual void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  virtual void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  virtual void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  // Bounds set by the program or its layout; the control's anchors then count
  // from here.
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
  // The top-left corner of the control's client area in screen coordinates.
  virtual TPoint ClientOrigin() const;
  // The control's bounds in screen coordinates.
  TRect ScreenRect() const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, on a parent that is showing.
  bool Showing() const;

  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parent_color_; }
  void SetParentColor(bool value);

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  bool ParentFont() const { return parent_font_; }
  void SetParentFont(bool value);

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);

  TNotifyEvent OnClick;
  virtual void Click();

  // Windowed controls are windows of their own and lie above every graphic
  // control of the same parent.
  virtual bool IsWindowed() const { return false; }

  // What the control draws, when a backend paints it: its colour alone
  // unless its class draws more.
  virtual toolkit::PaintedLook Look() const;

  // How assistive technology sees the control: its role, its name (empty
  // for a decoration, which a screen reader passes over) and whether it has
  // an action to press.
  virtual TAccessibleRole AccessibleRole() const { return TAccessibleRole::arClient; }
  virtual std::string AccessibleName() const { return Caption(); }
  virtual bool HasDefaultAction() const { return false; }
  // The press assistive technology asks for: the input a click gives.
  virtual void DoDefaultAction() {}
  // Whether the pointer over it belongs to what lies under it.
  virtual bool PointerTransparent() const { return false; }

  // Whether it draws the keyboard focus's ring: set by the window's keyboard
  // router (KeyboardRouter.h) on a desktop whose buttons take the keys.
  bool FocusRingShown() const { return focus_ring_shown_; }
  void ShowFocusRing(bool shown);

  // Mouse input as the backend reports it.
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void MouseDown() {}
  virtual void MouseUp(bool inside) { (void)inside; }

  void Loaded() override;

  // Called by the parent when its client area changes size: keeps the
  // control's anchors.
  void ApplyAnchors(int parent_width, int parent_height);

 protected:
  // Reports what about the control changed to the sync, which shows it at
  // the next paint.
  void Changed(toolkit::Facets facets);
  // Moves the control without touching its anchor rules (alignment, anchors).
  void PlaceBounds(int left, int top, int width, int height);
  // The control's window was moved by the window system: the control is
  // there now, and its peer, which is there already, is not told.
  void TakePlaceOfWindow(int left, int top) {
    left_ = left;
    top_ = top;
  }
  virtual void BoundsChanged(bool size_changed) { (void)size_changed; }
  // After the font changed; `face`: more than its colour.
  virtual void FontChanged(bool face) {
    Changed(face ? toolkit::Facet::kLook | toolkit::Facet::kFace : toolkit::Facet::kLook);
  }
  virtual void TextChanged() { Changed(toolkit::Facet::kLook | toolkit::Facet::kText); }
  // After Enabled changed: a control that draws it says so.
  virtual void EnabledChanged() {}
  virtual void ParentColorChanged();
  virtual void ParentFontChanged();
  // After the control's own colour changed.
  virtual void ColorChanged() {}
  void UpdateAnchorRules();

 private:
  friend class TWinControl;

  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  TAlign align_ = TAlign::alNone;
  TAnchors anchors_ = kDefaultAnchors;
  // What the anchors keep: per axis a left edge, a width or a design centre,
  // and the parent's client size at the time the rule was taken.
  TPoint anchor_rules_;
  TSize original_parent_size_;
  bool visible_ = true;
  bool enabled_ = true;
  TColor color_ = clBtnFace;
  bool parent_color_ = true;
  TFont font_;
  bool parent_font_ = true;
  std::string caption_;
  TCursor cursor_ = TCursor::crDefault;
  bool focus_ring_shown_ = false;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;
  static const toolkit::ClassRecord& ClassInfo();
  const toolkit::ClassRecord& Record() const override { return ClassInfo(); }

  bool IsWindowed() const override { return true; }
  const std::vector<TControl*>& Controls() const { return controls_; }

  virtual int ClientWidth() const { return Width(); }
  virtual int ClientHeight() const { return Height(); }

  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool v) { tab_stop_ = v; }
  int TabOrder() const { return tab_order_; }
  void SetTabOrder(int v) { tab_order_ = v; }

  // Lays out the children: aligned ones in the order top, bottom, left,
  // right, client (hidden ones take no space), then the anchored ones.
  virtual void Realign();
  // Whether its layout places every control, aligned or not (a flow, a
  // scrolled page): a control that changes size or shows or hides has it
  // realigned.
  virtual bool LaysOutEveryControl() const { return false; }

  void Loaded() override;

 protected:
  void BoundsChanged(bool size_changed) override;
  void FontChanged(bool face) override;
  void ColorChanged() override;
  // For a container that lays its children out by rules of its own.
  static void PlaceChild(TControl* child, int left, int top, int width, int height) {
    child->PlaceBounds(left, top, width, height);
  }

 private:
  friend class TControl;
  void InsertControl(TControl* c);
  void RemoveControl(TControl* c);

  std::vector<TControl*> controls_;
  bool tab_stop_ = false;
  int tab_order_ = -1;
  bool aligning_ = false;
};

// A control drawn on its parent's surface.
class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
  static const toolkit::ClassRecord& ClassInfo();
  const toolkit::ClassRecord& Record() const override { return ClassInfo(); }
};
