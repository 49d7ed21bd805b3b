// The widgets that show the class library's controls: one peer class per
// control class, each registered once for its control class. The class
// library's sync makes them and tells them which facets changed; a painted
// peer draws the look its control gives (PaintedLook.h), kept from its last
// mirror, to paint whenever the window system asks.
#pragma once

#include <QAccessible>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <string>

#include "Backend.h"
#include "Controls.h"
#include "PaintedLook.h"
#include "QtCanvas.h"

namespace toolkit::qt {

class QtBackend;

class Peer : public toolkit::Peer {
 public:
  Peer(TControl* control, QtBackend& backend);

  virtual QWidget* Widget() = 0;

 protected:
  // Where the widget lies, and whether it shows.
  void MirrorPlacement() override;
  void MirrorVisibility() override;
  // Whether it takes input, and the pointer over it.
  void MirrorInput() override;
  bool MoveTo(toolkit::Peer* parent) override;
  void Restack() override;
  // Whether the widget will paint itself anew before it is next shown.
  virtual bool RepaintPending() const { return false; }
  // Where the control's client area begins in its widget, and so its
  // children's 0,0: below the title bar of a phone's window (FormPeer).
  virtual QPoint ClientOrigin() const { return {}; }

  QtBackend& qt_;
};

// The widget of a peer of this backend, or nullptr for none.
inline QWidget* WidgetOf(toolkit::Peer* peer) { return peer ? static_cast<Peer*>(peer)->Widget() : nullptr; }

template <class ControlClass, class PeerClass>
using PeerRegistration = toolkit::PeerRegistration<QtBackend, ControlClass, PeerClass>;

// A control drawn by its own paint: its look.
class PaintedPeer : public QWidget, public Peer {
 public:
  PaintedPeer(TControl* control, toolkit::Peer* parent, QtBackend& backend);
  QWidget* Widget() override { return this; }

  // How a screen reader sees the control: the role, name and action its
  // control states (a window's title is its name).
  virtual QAccessible::Role AccessibleRole() const { return role_; }
  QString AccessibleName() const { return name_; }
  bool Pressable() const { return pressable_; }
  // A press asked for by assistive technology: the control's default action.
  void Press();

 protected:
  void MirrorLook() override;
  // Its name to a screen reader.
  void MirrorText() override;
  void paintEvent(QPaintEvent* event) override;
  bool RepaintPending() const override { return repaint_pending_; }

 private:
  // The look last mirrored, and what its paints keep.
  std::optional<PaintedLook> look_;
  QtPaintCache paint_cache_;
  // What the control states to assistive technology, as last mirrored.
  QAccessible::Role role_ = QAccessible::Client;
  bool pressable_ = false;
  QString name_;
  bool repaint_pending_ = false;
};

inline QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace toolkit::qt
