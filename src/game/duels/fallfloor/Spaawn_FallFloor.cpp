/*
 * Uses one area both for the first spawn and for respawns, and keeps the character in walker_ so
 * that OnDisable can remove it; without a character, nothing is set up.
 */
#include "game/duels/fallfloor/Spaawn_FallFloor.h"

#include "engine/App.h"
#include "game/duels/DuelWalker.h"
#include "game/hub/ControllerPersFreeWalk.h"

namespace romp::game {

void Spaawn_FallFloor::OnEnable() {
  const WalkerArea area{x[0], x[1], y, z[0], z[1]};
  ControllerPersFreeWalk* walker = SpawnDuelWalker(app(), area, fallDeep1, "Spaawn_FallFloor");
  if (!walker) return;
  SetWalkerRespawn(*walker, area);
  walker->fallDetector = true;
  walker_ = walker;
}

void Spaawn_FallFloor::OnDisable() { RemoveDuelWalker(app(), walker_); }

}  // namespace romp::game
