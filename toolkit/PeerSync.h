// The sync: what the handlers changed reaches the backend's peers after each
// of them, the same way on every backend. Each setter reports which facets
// of its control it changed (Facets.h); all of them become visible together
// at the next Flush, run after every handler: a window gets its peers when it
// is first shown, changes reach them topmost first, each peer is told only
// the facets that changed, new ones are stacked, windows show and hide last,
// and the active form is brought forward. The application side owns it;
// the backend makes the peers it asks for.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Facets.h"
#include "BackendAndTimers.h"
#include "Peer.h"

class TControl;
class TForm;
class TWinControl;

namespace toolkit {

class Backend;
class BackendClient;

class PeerSync : public ControlChanges, public PeerLookup {
 public:
  PeerSync(Backend& backend, BackendClient& client);
  // The peers go while the backend they live on is still there.
  ~PeerSync();
  PeerSync(const PeerSync&) = delete;
  PeerSync& operator=(const PeerSync&) = delete;

  // The control's `facets` changed; its peer hears of them at the next Flush.
  void Changed(TControl* control, Facets facets) override { dirty_[control] |= facets; }
  // The control is about to be destroyed: its peers go now.
  void ControlDestroyed(TControl* control) override;
  // The form was closed for good: its window hides, and its peers go once the
  // message loop is back (the close may come from one of their own handlers).
  void ReleaseForm(TForm* form);
  void Flush();

  Peer* PeerFor(const TControl* control) const override;
  const std::vector<Peer*>& Windows() const override { return windows_; }
  const TForm* ActivatedForm() const override { return activated_form_; }
  // Controls changed since the last Flush, with what about them changed.
  const std::map<TControl*, Facets>& Unflushed() const { return dirty_; }

 private:
  Peer* CreatePeers(TControl* control, Peer* parent);
  void Restack(const TWinControl* parent);
  // Takes the peer out of its parent's children, or out of the windows.
  void Unparent(Peer* peer);
  // Takes the peer and its tree out of the sync, children first.
  std::vector<std::unique_ptr<Peer>> Detach(Peer* peer);
  void ActivateForm();
  // The peer of the window of `form`, or nullptr.
  Peer* WindowPeer(const TForm* form) const;
  void DestroyPeers();

  Backend& backend_;
  BackendClient& client_;
  std::map<const TControl*, std::unique_ptr<Peer>> peers_;
  std::vector<Peer*> windows_;
  std::map<TControl*, Facets> dirty_;
  // The form last brought forward, and its window's control: the form is
  // known as a control once it is being destroyed.
  const TForm* activated_form_ = nullptr;
  const TControl* activated_window_ = nullptr;
};

}  // namespace toolkit
