/*
 * Maps a party level's number to a new policy object owned by the caller, passing the seed on to
 * the policies that take one.
 */
#include "game/bots/LevelBot.h"

#include "game/bots/DashBot.h"
#include "game/bots/FlyBot.h"
#include "game/bots/GrabBot.h"
#include "game/bots/JumpBot.h"
#include "game/bots/LeapBot.h"
#include "game/bots/TurnBot.h"
#include "game/core/NetworkKeys.h"

namespace romp::game {

std::unique_ptr<LevelBot> MakeLevelBot(int level, uint64_t seed) {
  switch (level) {
    case Modes::kFly:
      return std::make_unique<FlyBot>(seed);
    case Modes::kTurn:
      return std::make_unique<TurnBot>(seed);
    case Modes::kJump:
      // JumpBot has no constructor taking a seed, so the seed goes unused for this level.
      return std::make_unique<JumpBot>();
    case Modes::kGrab:
      return std::make_unique<GrabBot>(seed);
    case Modes::kLeap:
      return std::make_unique<LeapBot>(seed);
    case Modes::kDash:
      return std::make_unique<DashBot>(seed);
    default:
      return nullptr;
  }
}

}  // namespace romp::game
