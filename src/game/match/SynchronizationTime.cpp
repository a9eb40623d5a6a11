/*
 * Keeps a running seconds counter that the host broadcasts at each new whole second and the other
 * clients take over when the event names their object. Update counts on host and clients alike but
 * sends only from the host; OnEvent overwrites the counter. Number ties both ends together, so it
 * must agree across clients.
 */
#include "game/match/SynchronizationTime.h"

#include <cmath>

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

uint32_t SynchronizationTime::Number() const {
  // A creation number of 0 counts as none, and the scene-configured number is used instead.
  if (auto* view = GetComponent<net::NetworkView>(); view && view->creationNumber() != 0)
    return view->creationNumber();
  return static_cast<uint32_t>(instantiationNumber);
}

void SynchronizationTime::Update() {
  timeSvyaz += app().time().deltaTime();
  int whole = static_cast<int>(std::floor(timeSvyaz));
  // Limits sending to one event per change of second: 2.9 to 3.1 sends 3, and a long frame from
  // 2.9 to 5.1 sends just 5.
  if (whole == oldTime) return;
  auto* session = net::NetworkSession::Of(app());
  if (session && session->client().IsHost()) {
    net::ValueArray payload{net::Value(static_cast<int32_t>(Number())),
                            net::Value(static_cast<int32_t>(whole))};
    session->client().RaiseEvent(EventCodes::kSynchronizationTime, net::Value(std::move(payload)),
                                 false);
  }
  oldTime = whole;
}

void SynchronizationTime::OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) {
  if (code != EventCodes::kSynchronizationTime) return;
  auto* session = net::NetworkSession::Of(app());
  // Only the host's seconds count; anyone else could drag everyone's scenery around.
  if (!session || session->client().IsHost() || sender != session->client().HostNumber()) return;
  const net::Value* number = payload.At(0);
  const net::Value* seconds = payload.At(1);
  if (!number || !seconds || number->Type() != net::ValueType::Int ||
      seconds->Type() != net::ValueType::Int)
    return;
  if (static_cast<uint32_t>(number->AsInt()) != Number()) return;
  timeSvyaz = static_cast<float>(seconds->AsInt());
  OnDisable();
  app().Get<ClassValues>().startSynchro = false;
}

}  // namespace romp::game
