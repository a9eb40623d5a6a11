/*
 * Lays the row of obstacles on the host when the duel's root is enabled and removes it when the
 * root is disabled. OnEnable rewinds `dalnost` first, so a repeated duel gets a full row again.
 */
#include "game/duels/boat/SpawnBoatTraps.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/duels/boat/BoatNames.h"
#include "net/sync/NetworkSession.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

void SpawnBoatTraps::Awake() {
  if (traps.empty()) traps.assign(std::begin(boat::kTrapTemplates), std::end(boat::kTrapTemplates));
}

void SpawnBoatTraps::OnEnable() {
  dalnost = kFirstZ;
  trapsLaid = 0;
  auto* session = net::NetworkSession::Of(app());
  if (session && session->client().IsHost()) LayTraps();
}

void SpawnBoatTraps::OnDisable() { RemoveTraps(); }

void SpawnBoatTraps::LayTraps() {
  auto* session = net::NetworkSession::Of(app());
  if (!session || traps.empty()) return;
  Random& random = app().random();
  // Even at the smallest gap of 3, the stretch from 45 to 100 holds 19 obstacles, so the z limit
  // ends the loop well before the count does.
  for (int i = 0; i < kMaxTraps && dalnost <= kLastZ; ++i) {
    const int a = random.Range(0, static_cast<int>(traps.size()));
    if (session->Instantiate(traps[static_cast<size_t>(a)], {kX, kY, dalnost},
                             Quaternion::Identity(), net::Value(), true))
      ++trapsLaid;
    // The gap depends on the obstacle just laid, so `traps` must list the short ones first.
    dalnost += a < boat::kShortTraps ? random.Range(3.0f, 5.0f) : random.Range(5.0f, 7.0f);
  }
}

void SpawnBoatTraps::RemoveTraps() {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().IsHost()) return;
  // Searching by template name, not a saved list, lets a client that became host after the laying
  // clear the row too.
  for (net::NetworkView* view : session->Views()) {
    const bool trap = std::find(traps.begin(), traps.end(), view->templateName()) != traps.end();
    if (trap && view->isRoomObject() && !view->gameObject().IsDestroying())
      session->Destroy(&view->gameObject());
  }
}

}  // namespace romp::game
