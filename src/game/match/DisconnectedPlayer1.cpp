/*
 * Turns the assigned panel on whatever the disconnect cause, and does nothing when none is
 * assigned.
 */
#include "game/match/DisconnectedPlayer1.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

void DisconnectedPlayer1::OnDisconnected(net::DisconnectCause) {
  if (GameObject* panel = panelDisconnect.Get()) panel->SetActive(true);
}

}  // namespace romp::game
