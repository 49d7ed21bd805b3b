// The painted controls on the accessibility bus: Qt knows them only as plain
// widgets, so each gets an interface that asks its peer for its role, its
// name and its press.
#include <QAccessibleWidget>

#include "Peer.h"
#include "QtBackend.h"

namespace toolkit::qt {

namespace {

class PaintedAccessible : public QAccessibleWidget {
 public:
  explicit PaintedAccessible(PaintedPeer* peer) : QAccessibleWidget(peer), peer_(peer) {}

  QAccessible::Role role() const override { return peer_->AccessibleRole(); }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && !peer_->isWindow() && !peer_->AccessibleName().isEmpty())
      return peer_->AccessibleName();
    return QAccessibleWidget::text(t);
  }

  QStringList actionNames() const override {
    return peer_->Pressable() ? QStringList{pressAction()} : QAccessibleWidget::actionNames();
  }

  void doAction(const QString& name) override {
    if (peer_->Pressable() && name == pressAction()) {
      if (peer_->isEnabled() && peer_->isVisible()) peer_->Press();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

  QStringList keyBindingsForAction(const QString& name) const override {
    if (peer_->Pressable() && name == pressAction()) return {};
    return QAccessibleWidget::keyBindingsForAction(name);
  }

 private:
  PaintedPeer* peer_;
};

QAccessibleInterface* PaintedPeerInterface(const QString&, QObject* object) {
  auto* peer = dynamic_cast<PaintedPeer*>(object);
  return peer ? new PaintedAccessible(peer) : nullptr;
}

}  // namespace

void InstallAccessibility() {
  static const bool installed = (QAccessible::installFactory(PaintedPeerInterface), true);
  (void)installed;
}

}  // namespace toolkit::qt
