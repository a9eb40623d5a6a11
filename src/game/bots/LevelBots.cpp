#include "game/bots/LevelBot.h"

#include "game/core/NetworkKeys.h"

namespace romp::game {

std::unique_ptr<LevelBot> MakeLevelBot(int level, uint64_t /*seed*/) {
  switch (level) {
    default:
      return nullptr;
  }
}

}  // namespace romp::game
