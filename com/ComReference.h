// What the Windows parts share about COM, the picture codec and the Win32
// backend alike; the class library never sees it.
#pragma once

namespace toolkit {

// Owns one reference to a COM object and releases it on every path.
template <class Interface>
class ComReference {
 public:
  ComReference() = default;
  // Takes over a reference the caller holds.
  explicit ComReference(Interface* adopted) : object_(adopted) {}
  ComReference(const ComReference&) = delete;
  ComReference& operator=(const ComReference&) = delete;
  ~ComReference() {
    if (object_) object_->Release();
  }
  explicit operator bool() const { return object_ != nullptr; }
  Interface* operator->() const { return object_; }
  Interface* Get() const { return object_; }
  // For the out parameter of a call that hands over a new reference.
  Interface** Receive() {
    if (object_) object_->Release();
    object_ = nullptr;
    return &object_;
  }

 private:
  Interface* object_ = nullptr;
};

}  // namespace toolkit
