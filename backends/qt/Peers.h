// The widgets that show the class library's controls. Each keeps a copy of
// what it draws, taken at the last flush, so a paint never shows a handler's
// half-done changes and never reaches into a control that is gone.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QTextEdit>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "Backend.h"
#include "Graphics.h"
#include "Types.h"

class TControl;

namespace toolkit::qt {

class QtBackend;

// The tie from a widget back to its control, cut when the control is
// forgotten: input to a widget that outlives it goes nowhere.
class PeerLink {
 public:
  PeerLink(TControl* control, Backend& backend) : backend_(backend), control_(control) {}
  virtual ~PeerLink() = default;
  TControl* Control() const { return control_; }
  void Unlink() { control_ = nullptr; }

  // The bounds last given to the widget, so that a control reported for
  // another reason does not undo where the user or the window manager moved it.
  std::optional<QRect> applied_geometry;

 protected:
  // Input goes to the backend's client.
  Backend& backend_;

 private:
  TControl* control_;
};

enum class Edge { kNone, kRaised, kSunken };

// Everything a painted control draws.
struct Look {
  bool filled = true;
  QColor fill;
  Edge outer_edge = Edge::kNone;
  Edge inner_edge = Edge::kNone;
  QString caption;
  QFont font;
  QColor text_color;
  int text_flags = 0;
  std::shared_ptr<const TRasterImage> picture;
};

class PaintedPeer : public QWidget, public PeerLink {
 public:
  PaintedPeer(TControl* control, QWidget* parent, Backend& backend);
  void SetLook(Look look);
  const Look& CurrentLook() const { return look_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Look look_;
  QImage image_;
};

// A window: its close box asks the form, which decides.
class FormPeer : public PaintedPeer {
 public:
  FormPeer(TControl* control, Backend& backend);
  std::optional<TFormBorderStyle> applied_style;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// Reports the pointer and the left button to its speed button.
class SpeedButtonPeer : public PaintedPeer {
 public:
  SpeedButtonPeer(TControl* control, QWidget* parent, Backend& backend);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class MemoPeer : public QTextEdit, public PeerLink {
 public:
  MemoPeer(TControl* control, QWidget* parent, Backend& backend);
};

// The widget for a control, with the control's state not yet applied; a
// control the backend does not show (a timer has no widget) gets nullptr.
QWidget* NewPeer(TControl* control, QWidget* parent, Backend& backend);

// Copies the control's state into its widget.
void ApplyState(QWidget* widget, TControl& control, QtBackend& backend);

}  // namespace toolkit::qt
