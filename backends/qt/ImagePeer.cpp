// A picture, as a screen reader sees it.
#include "ExtCtrls.h"
#include "Peer.h"

namespace toolkit::qt {

namespace {

class ImagePeer : public PaintedPeer {
 public:
  ImagePeer(TImage* image, toolkit::Peer* parent, QtBackend& backend) : PaintedPeer(image, parent, backend) {}

  QAccessible::Role AccessibleRole() const override { return QAccessible::Graphic; }
};

const PeerRegistration<TImage, ImagePeer> kImagePeer;

}  // namespace

}  // namespace toolkit::qt
