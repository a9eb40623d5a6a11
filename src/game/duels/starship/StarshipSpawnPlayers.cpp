/*
 * Ties the local ship to this component being enabled: OnEnable makes one only while `pers` is
 * empty, and OnDisable passes it to RemoveOwn.
 */
#include "game/duels/starship/StarshipSpawnPlayers.h"

#include "engine/App.h"
#include "game/duels/DuelCharacters.h"
#include "game/duels/starship/StarshipNames.h"

namespace romp::game {

void StarshipSpawnPlayers::Awake() {
  if (starship.empty()) starship = starship::kShipTemplate;
}

void StarshipSpawnPlayers::OnEnable() {
  if (!pers) pers = SpawnAtLocalPlace(app(), starship, spawns);
}

void StarshipSpawnPlayers::OnDisable() { RemoveOwn(app(), pers); }

}  // namespace romp::game
