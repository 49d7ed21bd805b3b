// What a backend shows a control with: one peer per control on a shown
// window, each of a peer class registered for the control's class, as a
// widgetset registers its implementation of each component. The class
// library's sync (PeerSync.h) creates the peers, keeps them in a tree like the
// controls', and tells them what changed through the hooks below, one hook
// per facet; a peer only carries the change to its window system.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Facets.h"
#include "Published.h"
#include "Types.h"

class TControl;
class TForm;

namespace toolkit {

class Backend;

class Peer {
 public:
  Peer(TControl* control, Backend& backend) : backend_(backend), control_(control) {}
  virtual ~Peer() = default;
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // The control, until the sync lets the peer go: input to a peer that
  // outlives its control goes nowhere.
  TControl* Control() const { return control_; }
  void Unlink() { control_ = nullptr; }

  // --- The tree: the peer of the control's parent, and the peers of its
  // children, lowest first (graphic controls below windowed ones, each group
  // in creation order).
  Peer* Parent() const { return parent_; }
  const std::vector<Peer*>& Children() const { return children_; }

  // Copies the control's `facets`: what it looks like, its face and what it
  // reads as, then what kind of window it is, where it lies and whether it
  // shows, then whether and how it takes input.
  virtual void Mirror(Facets facets) {
    if (facets.Has(Facet::kLook)) MirrorLook();
    if (facets.Has(Facet::kFace)) MirrorFace();
    if (facets.Has(Facet::kText)) MirrorText();
    if (facets.Has(Facet::kKind)) MirrorKind();
    if (facets.Has(Facet::kPlacement)) MirrorPlacement();
    if (facets.Has(Facet::kVisibility)) MirrorVisibility();
    if (facets.Has(Facet::kInput)) MirrorInput();
  }
  // Copies all of it: a new peer, or one moved to another parent.
  void Mirror() { Mirror(Facets::All()); }

  // --- Hooks for a window's peer (a form's). The window shows or hides, with
  // everything on it already in place.
  virtual void ShowWindow(bool show) { (void)show; }
  // Brings the window to the front as the active one, with its focused
  // control's focus; false while it cannot be (not shown yet).
  virtual bool Activate() { return false; }
  // The form was closed for good: the window hides before its peers go.
  virtual void Withdraw() {}

  // --- The pointer (PointerRouter.h). Where the peer lies in its window, in
  // the coordinates the window's pointer comes in, as last mirrored; nothing
  // while it is hidden or takes its pointer itself (a window of its own).
  virtual std::optional<TRect> PointerArea() const { return std::nullopt; }

 protected:
  friend class PeerSync;
  friend class PointerRouter;
  friend class KeyboardRouter;

  virtual void MirrorLook() = 0;
  virtual void MirrorFace() {}
  virtual void MirrorText() {}
  virtual void MirrorKind() {}
  virtual void MirrorPlacement() = 0;
  virtual void MirrorVisibility() = 0;
  virtual void MirrorInput() {}
  // The control moved to the control of `parent`: true when the peer moved
  // along, false to have its peers made anew there.
  virtual bool MoveTo(Peer* parent) {
    (void)parent;
    return false;
  }
  // The order of Children() changed.
  virtual void Restack() {}
  // The peer leaves its tree, its children first; it still lies where it was.
  virtual void Removing() {}

  // Runs input to the control as one of the program's event handlers.
  void Report(std::function<void(TControl&)> input);

  Backend& backend_;

 private:
  TControl* control_;
  Peer* parent_ = nullptr;
  std::vector<Peer*> children_;
};

// The peers the sync keeps, as a backend looks them up (PeerSync.h).
class PeerLookup {
 public:
  // The peer showing `control`, or nullptr while it has none (its form was
  // never shown, or was released).
  virtual Peer* PeerFor(const TControl* control) const = 0;
  // The peers of the windows, in the order they were made.
  virtual const std::vector<Peer*>& Windows() const = 0;
  // The form the sync last brought forward as the active one.
  virtual const TForm* ActivatedForm() const = 0;

 protected:
  ~PeerLookup() = default;
};

// A peer's children as the backend's own peer class.
template <class PeerClass>
class ChildPeers {
 public:
  explicit ChildPeers(const Peer& parent) : children_(parent.Children()) {}
  struct Iterator {
    std::vector<Peer*>::const_iterator at;
    PeerClass* operator*() const { return static_cast<PeerClass*>(*at); }
    Iterator& operator++() {
      ++at;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return at != other.at; }
  };
  Iterator begin() const { return {children_.begin()}; }
  Iterator end() const { return {children_.end()}; }
  std::size_t size() const { return children_.size(); }
  PeerClass* operator[](std::size_t i) const { return static_cast<PeerClass*>(children_[i]); }

 private:
  const std::vector<Peer*>& children_;
};

// The peer classes of one backend: the class registered for a control's
// class, or for its nearest ancestor class.
template <class BackendClass>
class PeerClasses {
 public:
  using Factory = std::unique_ptr<Peer> (*)(TControl* control, Peer* parent, BackendClass& backend);

  static void Register(const ClassRecord& control_class, Factory factory) { Registry()[&control_class] = factory; }

  // A new peer for `control` under `parent`, its state not mirrored yet;
  // nullptr for a control no peer shows.
  template <class ControlClass>
  static std::unique_ptr<Peer> Create(ControlClass* control, Peer* parent, BackendClass& backend) {
    for (const ClassRecord* c = &control->Record(); c; c = c->Parent()) {
      const auto it = Registry().find(c);
      if (it != Registry().end()) return it->second(control, parent, backend);
    }
    return nullptr;
  }

 private:
  static std::map<const ClassRecord*, Factory>& Registry() {
    static std::map<const ClassRecord*, Factory> registry;
    return registry;
  }
};

// Registers PeerClass, built as PeerClass(ControlClass*, Peer* parent,
// BackendClass&), as the peer of ControlClass and of its descendants that have
// none of their own. One static instance in the peer's unit.
template <class BackendClass, class ControlClass, class PeerClass>
struct PeerRegistration {
  PeerRegistration() {
    PeerClasses<BackendClass>::Register(
        ControlClass::ClassInfo(), [](TControl* control, Peer* parent, BackendClass& backend) -> std::unique_ptr<Peer> {
          return std::make_unique<PeerClass>(static_cast<ControlClass*>(control), parent, backend);
        });
  }
};

}  // namespace toolkit
