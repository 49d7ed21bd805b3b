// Panels, pictures and timers.
#pragma once

#include <map>

#include <cstdint>
#include <optional>

#include "Controls.h"
#include "BackendAndTimers.h"

// A rectangle of its colour with an optional caption centred on one line.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* owner);
  static const toolkit::ClassRecord& ClassInfo();
  const toolkit::ClassRecord& Record() const override { return ClassInfo(); }

  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut v);
  TBevelCut BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut v);
  // With AutoSize the panel is as tall as what it holds: down to its lowest
  // shown control's bottom (a panel aligned to its parent's bottom grows
  // upwards).
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool v);
  void Realign() override;

 protected:
  // Takes the height `height`, as AutoSize does.
  void FitHeight(int height);

  toolkit::PaintedLook Look() const override;
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::arPane; }

 private:
  TBevelCut bevel_outer_ = TBevelCut::bvRaised;
  TBevelCut bevel_inner_ = TBevelCut::bvNone;
  bool auto_size_ = false;
};

// A panel whose controls flow in rows, left to right in their order, each at
// its own height, a new row begun where the next would pass the right edge;
// the room left at a row's end is shared among its controls. With AutoSize
// its height is that of its rows and the spacing round them. Spacing is the gap around and between them.
// For a layout that must hold in a narrow and a wide box alike (a phone held
// upright or turned) without code.
class TFlowPanel : public TPanel {
 public:
  explicit TFlowPanel(TComponent* owner);
  static const toolkit::ClassRecord& ClassInfo();
  const toolkit::ClassRecord& Record() const override { return ClassInfo(); }

  int Spacing() const { return spacing_; }
  void SetSpacing(int v);
  void Realign() override;
  bool LaysOutEveryControl() const override { return true; }

 private:
  int spacing_ = 0;
  bool flowing_ = false;
  // The controls' widths as designed, before a row shares out its room.
  std::map<const TControl*, int> design_widths_;
};

// A panel taller inside than it shows, scrolled up and down: its controls
// are laid out (aligned and anchored) in its content, which begins at its
// top and ends at its lowest control's bottom, and are shown moved up by the
// scroll position. A finger's drag on it scrolls it
// (BackendClient::ScrollRequested); for a phone's page, whose content is
// taller than the screen held one way or the other.
class TScrollBox : public TPanel {
 public:
  explicit TScrollBox(TComponent* owner);
  static const toolkit::ClassRecord& ClassInfo();
  const toolkit::ClassRecord& Record() const override { return ClassInfo(); }

  int ScrollPosition() const { return position_; }
  // The farthest the content scrolls: its height less the box's, or 0.
  int ScrollRange() const;
  int ContentHeight() const { return content_height_; }
  // Scrolls to `position`, kept within 0 .. ScrollRange().
  void SetScrollPosition(int position);
  void ScrollBy(int dy) { SetScrollPosition(position_ + dy); }
  void Realign() override;
  bool LaysOutEveryControl() const override { return true; }

 private:
  // Moves every control by `dy` without touching its layout rules.
  void ShiftControls(int dy);

  int position_ = 0;
  int content_height_ = 0;
  bool scrolling_ = false;
};

// A picture shown unscaled from its top-left corner; with AutoSize the control
// takes the picture's natural size.
class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);
  static const toolkit::ClassRecord& ClassInfo();
  const toolkit::ClassRecord& Record() const override { return ClassInfo(); }

  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }
  void LoadPicture(const std::string& resource_name);
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool v);

  toolkit::PaintedLook Look() const override;
  // The program's pictures are its artwork, bands and strips beside the
  // text that says what matters: decorations a screen reader passes over.
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::arGraphic; }
  std::string AccessibleName() const override { return {}; }

 private:
  void AdjustSize();

  TPicture picture_;
  bool auto_size_ = false;
};

// A message timer of the user-interface thread.
//  - Setting Interval or Enabled to the value it has does nothing.
//  - A new value re-arms the timer: the next tick comes one full interval
//    after that moment; an interval of 0 runs no countdown.
//  - Periodic ticks run from the previous deadline, so they never drift; a
//    tick that comes late is delivered once.
class TTimer : public TComponent, public toolkit::Countdown {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  static const toolkit::ClassRecord& ClassInfo();
  const toolkit::ClassRecord& Record() const override { return ClassInfo(); }

  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  TNotifyEvent OnTimer;

  void Loaded() override;

 protected:
  Nanos Period() const override;
  void Expire() override;

 private:
  void UpdateTimer();

  std::uint32_t interval_ = 1000;
  bool enabled_ = true;
};
