/*
 * Ties each duel's root name, text key, play time and builder together in one table, and registers
 * the networked templates the duels need. Bomb, wood and falling floor have no call in
 * RegisterDuelTemplates.
 */
#include "game/duels/DuelBlocks.h"

#include "game/duels/boat/BoatDuel.h"
#include "game/duels/bomb/BombDuel.h"
#include "game/duels/boomerang/BoomerangDuel.h"
#include "game/duels/fallfloor/FallFloorDuel.h"
#include "game/duels/lava/LavaDuel.h"
#include "game/duels/press/PressDuel.h"
#include "game/duels/starship/StarshipDuel.h"
#include "game/duels/tall/TallDuel.h"
#include "game/duels/wood/WoodDuel.h"

namespace romp::game {

// A row's position is its digit in "Block", so '3' means the starship duel. Reordering rows
// changes what a digit means, and clients must agree on it. DrawSequence takes at most ten rows;
// with an eleventh it returns an empty sequence.
const std::vector<DuelBlockEntry>& DuelBlocks() {
  static const std::vector<DuelBlockEntry> blocks{
      {"LVL_0 Bomb", "duel.bomb", 60, BuildBombDuel},
      {"LVL_1 Press", "duel.press", 60, BuildPressDuel},
      {"LVL_2 Wood", "duel.wood", 40, BuildWoodDuel},
      {"LVL_3 Starship", "duel.starship", 70, BuildStarshipDuel},
      {"LVL_4 Top Run: Tall Platforms", "duel.tall", 60, BuildTallDuel},
      {"LVL_5 Boomerang", "duel.boomerang", 40, BuildBoomerangDuel},
      {"LVL_6 Lava", "duel.lava", 60, BuildLavaDuel},
      {"LVL_7 Boat", "duel.boat", 60, BuildBoatDuel},
      {"LVL_8 Falling Floor", "duel.fallfloor", 60, BuildFallFloorDuel},
  };
  return blocks;
}

void RegisterDuelTemplates(App& app) {
  RegisterStarshipTemplates(app);
  RegisterPressTemplates(app);
  RegisterBoomerangTemplates(app);
  RegisterBoatTemplates(app);
  RegisterLavaTemplates(app);
  RegisterTallTemplates(app);
}

}  // namespace romp::game
