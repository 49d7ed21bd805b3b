// A speed button: never focused, with the pointer and the left mouse button
// reported to it.
#include <QEnterEvent>
#include <QMouseEvent>

#include "Buttons.h"
#include "Peer.h"

namespace toolkit::qt {

namespace {

class SpeedButtonPeer : public PaintedPeer {
 public:
  SpeedButtonPeer(TSpeedButton* button, toolkit::Peer* parent, QtBackend& backend)
      : PaintedPeer(button, parent, backend) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
  }

 protected:
  void enterEvent(QEnterEvent*) override {
    Report([](TControl& c) { c.MouseEnter(); });
  }

  void leaveEvent(QEvent*) override {
    Report([](TControl& c) { c.MouseLeave(); });
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    Report([](TControl& c) { c.MouseDown(); });
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const bool inside = rect().contains(event->position().toPoint());
    // The click may open a modal window whose loop runs inside this call.
    Report([inside](TControl& c) { c.MouseUp(inside); });
  }

};

const PeerRegistration<TSpeedButton, SpeedButtonPeer> kSpeedButtonPeer;

}  // namespace

}  // namespace toolkit::qt
