// A picture, drawn unscaled from the top-left corner.
#include "ExtCtrls.h"
#include "Peer.h"

namespace toolkit::qt {

namespace {

class ImagePeer : public PaintedPeer {
 public:
  ImagePeer(TImage* image, QWidget* parent, Backend& backend) : PaintedPeer(image, parent, backend), image_(*image) {}

  QAccessible::Role AccessibleRole() const override { return QAccessible::Graphic; }

 protected:
  void MirrorLook() override {
    Look look;
    look.filled = false;
    look.picture = image_.Picture().Image();
    SetLook(look);
  }

  std::shared_ptr<const TRasterImage> DensePicture() const override {
    return Control() ? image_.Picture().Image2x() : nullptr;
  }

 private:
  TImage& image_;
};

const PeerRegistration<TImage, ImagePeer> kImagePeer;

}  // namespace

}  // namespace toolkit::qt
