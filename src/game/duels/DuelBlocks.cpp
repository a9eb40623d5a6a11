#include "game/duels/DuelBlocks.h"

namespace romp::game {

const std::vector<DuelBlockEntry>& DuelBlocks() {
  static const std::vector<DuelBlockEntry> blocks{
      {"LVL_0 Bomb", "duel.bomb", 60, nullptr},
      {"LVL_1 Press", "duel.press", 60, nullptr},
      {"LVL_2 Wood", "duel.wood", 40, nullptr},
      {"LVL_3 Starship", "duel.starship", 50, nullptr},
      {"LVL_4 Top Run: Tall Platforms", "duel.tall", 60, nullptr},
      {"LVL_5 Boomerang", "duel.boomerang", 40, nullptr},
      {"LVL_6 Lava", "duel.lava", 60, nullptr},
      {"LVL_7 Boat", "duel.boat", 60, nullptr},
      {"LVL_8 Falling Floor", "duel.fallfloor", 60, nullptr},
  };
  return blocks;
}

void RegisterDuelTemplates(App& app) { (void)app; }

}  // namespace romp::game
