/*
 * Maps a duel's block index to a freshly made bot that the caller owns, so the series code can
 * drive each duel through the one DuelBot interface.
 */
#include "game/bots/DuelBot.h"

#include "game/bots/duels/BoatBot.h"
#include "game/bots/duels/BombBot.h"
#include "game/bots/duels/BoomerangBot.h"
#include "game/bots/duels/FallFloorBot.h"
#include "game/bots/duels/LavaBot.h"
#include "game/bots/duels/PressBot.h"
#include "game/bots/duels/StarshipBot.h"
#include "game/bots/duels/TallBot.h"
#include "game/bots/duels/WoodBot.h"

namespace romp::game {

std::unique_ptr<DuelBot> MakeDuelBot(int blockIndex, uint64_t seed) {
  (void)seed;
  switch (blockIndex) {
    case 2:
      return std::make_unique<WoodBot>(seed);
    case 3:
      return std::make_unique<StarshipBot>(seed);
    case 0:
      return std::make_unique<BombBot>(seed);
    // This bot, like those of blocks 4 and 6, takes no seed, so the caller's seed changes nothing
    // for it.
    case 1:
      return std::make_unique<PressBot>();
    case 5:
      return std::make_unique<BoomerangBot>(seed);
    case 7:
      return std::make_unique<BoatBot>(seed);
    case 4:
      return std::make_unique<TallBot>();
    case 6:
      return std::make_unique<LavaBot>();
    case 8:
      return std::make_unique<FallFloorBot>(seed);
    default:
      // PlayDuel checks for this null and then feeds no input.
      return nullptr;
  }
}

}  // namespace romp::game
