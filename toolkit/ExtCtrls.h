// Panels, pictures and timers.
#pragma once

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

  toolkit::PaintedLook Look() const override;
  TAccessibleRole AccessibleRole() const override { return TAccessibleRole::arPane; }

 private:
  TBevelCut bevel_outer_ = TBevelCut::bvRaised;
  TBevelCut bevel_inner_ = TBevelCut::bvNone;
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
