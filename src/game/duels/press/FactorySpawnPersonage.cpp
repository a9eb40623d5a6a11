/*
 * Instantiates the local player's character through the session at a random x on a fixed line when
 * enabled, and hands it to RemoveOwn when disabled.
 */
#include "game/duels/press/FactorySpawnPersonage.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/duels/DuelCharacters.h"
#include "game/duels/press/PressNames.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

void FactorySpawnPersonage::Awake() {
  if (persTemplate.empty()) persTemplate = press::kCharacterTemplate;
}

void FactorySpawnPersonage::OnEnable() {
  auto* session = net::NetworkSession::Of(app());
  // A character still held from an earlier enable blocks a second one.
  if (pers.Get() || !session || !session->client().InRoom()) return;
  const Vector3 at{app().random().Range(kMinX, kMaxX), kY, kZ};
  pers = session->Instantiate(persTemplate, at, Quaternion::Identity());
}

void FactorySpawnPersonage::OnDisable() { RemoveOwn(app(), pers); }

}  // namespace romp::game
