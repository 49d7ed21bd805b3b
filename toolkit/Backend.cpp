#include "Backend.h"

#include <utility>


namespace toolkit {

Peer* Backend::PeerFor(const TControl* control) const { return peers_ ? peers_->PeerFor(control) : nullptr; }

const std::vector<Peer*>& Backend::Windows() const {
  static const std::vector<Peer*> none;
  return peers_ ? peers_->Windows() : none;
}

const TForm* Backend::ActivatedForm() const { return peers_ ? peers_->ActivatedForm() : nullptr; }

void Backend::DisposeLater(std::vector<std::unique_ptr<Peer>> peers) { peers.clear(); }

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
