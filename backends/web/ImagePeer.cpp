// A picture: painted from its look, at the density of the display.
#include "ExtCtrls.h"
#include "Peer.h"

namespace toolkit::web {

namespace {

class ImagePeer : public PaintedPeer {
 public:
  ImagePeer(TImage* control, toolkit::Peer* parent, WebBackend& backend)
      : PaintedPeer(control, WindowUnder(parent), backend) {
    MakeAccessible(page::AccessibleKind::kImage, parent);
  }
};

const PeerRegistration<TImage, ImagePeer> kImagePeer;

}  // namespace

}  // namespace toolkit::web
