// How the backend's peers are made and found.
#include "Peer.h"
#include "Win32Backend.h"

namespace toolkit::win32 {

Peer::Peer(TControl* control, Win32Backend& backend) : toolkit::Peer(control, backend), win32_(backend) {}

Peer* Win32Backend::PeerFor(const TControl* control) const { return static_cast<Peer*>(Backend::PeerFor(control)); }

std::unique_ptr<toolkit::Peer> Win32Backend::CreatePeer(TControl* control, toolkit::Peer* parent) {
  return PeerClasses<Win32Backend>::Create(control, parent, *this);
}

}  // namespace toolkit::win32
