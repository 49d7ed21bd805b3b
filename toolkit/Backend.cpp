#include "Backend.h"

#include <utility>

namespace toolkit {

// A backend's destructor destroys the peers first, while what they live on is
// still there.
Backend::~Backend() { DestroyPeers(); }

void Backend::WokeUp() {
  BackendClient* client = client_;
  if (!client) return;
  // The wake-up that came is spent; the tick re-arms it for the next deadline.
  wake_at_.reset();
  client->TimerDue();
  // A wake-up with no timer due left it unarmed: aim it again.
  if (!wake_at_)
    if (const auto next = client->NextTimerDeadline()) WakeAt(next);
}

void Peer::Report(std::function<void(TControl&)> input) {
  TControl* control = control_;
  BackendClient* client = backend_.Client();
  if (control && client) client->Dispatch([control, input = std::move(input)] { input(*control); });
}

}  // namespace toolkit
