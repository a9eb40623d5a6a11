#include "game/bots/DuelBot.h"

namespace romp::game {

std::unique_ptr<DuelBot> MakeDuelBot(int blockIndex, uint64_t seed) {
  (void)seed;
  switch (blockIndex) {
    default:
      return nullptr;
  }
}

}  // namespace romp::game
