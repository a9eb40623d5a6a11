/*
 * Spawns a thrower and its boomerang when switched on, links the two, and removes both when
 * switched off. The thrower comes first, because its rest point decides where the boomerang
 * appears.
 */
#include "game/duels/boomerang/BumerangSpawnCharacter.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/duels/DuelCharacters.h"
#include "game/duels/boomerang/BoomerangNames.h"
#include "game/duels/boomerang/BumerangController.h"
#include "game/duels/boomerang/BumerangShoot.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

void BumerangSpawnCharacter::Awake() {
  // Template names set beforehand are kept; the defaults fill only empty ones.
  if (character.empty()) character = boomerang::kCharacterTemplate;
  if (bumerang.empty()) bumerang = boomerang::kBoomerangTemplate;
}

void BumerangSpawnCharacter::OnEnable() {
  // Being switched on again while the thrower still exists makes no second pair.
  if (pers.Get()) return;
  GameObject* thrower = SpawnAtLocalPlace(app(), character, spawns);
  auto* holder = thrower ? thrower->GetComponent<BumerangController>() : nullptr;
  if (!holder || !holder->bumPos) return;
  pers = thrower;
  auto* session = net::NetworkSession::Of(app());
  GameObject* thrown = session->Instantiate(bumerang, holder->bumPos->transform().position(),
                                            Quaternion::Identity());
  if (!thrown) return;
  bumerangObject = thrown;
  // Until this link is made the boomerang has no rest point and cannot be thrown.
  if (auto* shoot = thrown->GetComponent<BumerangShoot>()) shoot->Link(*holder);
}

void BumerangSpawnCharacter::OnDisable() {
  RemoveOwn(app(), bumerangObject);
  RemoveOwn(app(), pers);
}

}  // namespace romp::game
