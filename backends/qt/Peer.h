// The widgets that show the class library's controls: one peer class per
// control class, each registered once for its control class, as a widgetset
// registers its implementation of each component. A peer keeps a copy of
// what it draws, taken when it mirrors its control after a handler, so a
// paint never shows a handler's half-done changes and never reaches into a
// control that is gone.
#pragma once

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Backend.h"
#include "Controls.h"
#include "Graphics.h"
#include "Published.h"

namespace toolkit::qt {

class Peer {
 public:
  Peer(TControl* control, Backend& backend) : backend_(backend), control_(control) {}
  virtual ~Peer() = default;
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  virtual QWidget* Widget() = 0;
  // The control, until the backend forgets it: input to a widget that
  // outlives its control goes nowhere.
  TControl* Control() const { return control_; }
  void Unlink() { control_ = nullptr; }

  // Copies the control's state into the widget.
  void Mirror();

 protected:
  // Where the widget lies and whether it shows.
  virtual void MirrorPlacement();
  // What the control's class draws or holds.
  virtual void MirrorLook() = 0;
  // Whether the widget will paint itself anew before it is next shown.
  virtual bool RepaintPending() const { return false; }
  // Runs input to the control as one of the program's event handlers.
  void Report(std::function<void(TControl&)> input);

  Backend& backend_;
  // The bounds last given to the widget, so that a control reported for
  // another reason does not undo where the user or the window manager moved it.
  std::optional<QRect> applied_geometry_;

 private:
  TControl* control_;
};

// The peer a widget belongs to, if any.
inline Peer* PeerOf(QWidget* widget) { return dynamic_cast<Peer*>(widget); }

// ------------------------------------------------------------ registration

using PeerFactory = QWidget* (*)(TControl* control, QWidget* parent, Backend& backend);
void RegisterPeer(const ClassRecord& control_class, PeerFactory factory);

// Registers PeerClass as the peer of ControlClass and its descendants that
// have none of their own. One static instance in the peer's unit.
template <class ControlClass, class PeerClass>
struct PeerRegistration {
  PeerRegistration() {
    RegisterPeer(ControlClass::ClassInfo(), [](TControl* control, QWidget* parent, Backend& backend) -> QWidget* {
      return new PeerClass(static_cast<ControlClass*>(control), parent, backend);
    });
  }
};

// The widget for a control, its state not yet mirrored: the peer registered
// for its class or its nearest ancestor class; nullptr for a control no
// widget shows.
QWidget* NewPeer(TControl* control, QWidget* parent, Backend& backend);

// --------------------------------------------------------- painted controls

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

bool operator==(const Look& a, const Look& b);

// A control drawn by its own paint: a rectangle of colour, edges, a picture
// and a caption.
class PaintedPeer : public QWidget, public Peer {
 public:
  PaintedPeer(TControl* control, QWidget* parent, Backend& backend);
  QWidget* Widget() override { return this; }

  // How a screen reader sees the control: its role, its name (the caption it
  // shows, or a window's title), and whether it can be pressed.
  virtual QAccessible::Role AccessibleRole() const { return QAccessible::Client; }
  QString AccessibleName() const { return look_.caption; }
  virtual bool Pressable() const { return false; }
  // A press asked for by assistive technology: the same input as a click.
  virtual void Press() {}

 protected:
  void SetLook(Look look);
  // Puts the control's caption into `look`, in its font, in `text_colour`
  // and laid out by `flags`.
  void SetCaption(Look& look, TColor text_colour, int flags) const;
  // The look's picture drawn at twice the density (exactly twice its size,
  // as the picture guarantees), if it has one; asked for only when a display
  // of more than one pixel per logical pixel shows it.
  virtual std::shared_ptr<const TRasterImage> DensePicture() const { return nullptr; }
  void paintEvent(QPaintEvent* event) override;
  bool RepaintPending() const override { return repaint_pending_; }

 private:
  Look look_;
  bool repaint_pending_ = false;
  QImage image_;
  QImage image_2x_;
  bool dense_looked_up_ = false;
};

inline QString Text(const std::string& s) { return QString::fromStdString(s); }

// Shows the painted peers to screen readers; installed once with the backend.
void InstallAccessibility();

}  // namespace toolkit::qt
