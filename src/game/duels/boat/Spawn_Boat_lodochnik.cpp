/*
 * Creates the local player's boat on enable and removes it on disable. The check of `madeBoat`
 * prevents a second boat while one still exists.
 */
#include "game/duels/boat/Spawn_Boat_lodochnik.h"

#include "engine/App.h"
#include "game/duels/DuelCharacters.h"
#include "game/duels/boat/BoatNames.h"

namespace romp::game {

void Spawn_Boat_lodochnik::Awake() {
  if (boat.empty()) boat = boat::kBoatTemplate;
}

void Spawn_Boat_lodochnik::OnEnable() {
  if (!madeBoat.Get()) madeBoat = SpawnAtLocalPlace(app(), boat, spawns);
}

void Spawn_Boat_lodochnik::OnDisable() { RemoveOwn(app(), madeBoat); }

}  // namespace romp::game
