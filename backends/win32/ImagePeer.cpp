// A picture, drawn unscaled from the top-left corner (at the window's
// density: from its double-density drawing where there is one).
#include "ExtCtrls.h"
#include "Peer.h"

namespace toolkit::win32 {

namespace {

class ImagePeer : public PaintedPeer {
 public:
  ImagePeer(TImage* image, Backend& backend) : PaintedPeer(image, backend), image_(*image) {}

  AccessibleKind Kind() const override { return AccessibleKind::kGraphic; }

 protected:
  void MirrorLook() override {
    Look look;
    look.filled = false;
    look.picture = image_.Picture().Image();
    // Decoded only for a window at twice the density or more.
    if (look.picture && Form() && Form()->Dpi() >= 2 * 96) look.dense_picture = image_.Picture().Image2x();
    SetLook(look);
  }

  void DensityChanged() override {
    if (Control()) MirrorLook();
  }

 private:
  TImage& image_;
};

const PeerRegistration<TImage, ImagePeer> kImagePeer;

}  // namespace

}  // namespace toolkit::win32
