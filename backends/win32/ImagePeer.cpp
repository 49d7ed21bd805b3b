// A picture, as a screen reader sees it.
#include "ExtCtrls.h"
#include "Peer.h"

namespace toolkit::win32 {

namespace {

class ImagePeer : public PaintedPeer {
 public:
  ImagePeer(TImage* image, toolkit::Peer*, Win32Backend& backend) : PaintedPeer(image, backend) {}

  AccessibleKind Kind() const override { return AccessibleKind::kGraphic; }
};

const PeerRegistration<TImage, ImagePeer> kImagePeer;

}  // namespace

}  // namespace toolkit::win32
