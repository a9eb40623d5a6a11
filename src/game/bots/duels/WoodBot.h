#pragma once

#include <cstdint>

#include "engine/Random.h"
#include "game/bots/DuelBot.h"

namespace romp::game {

class WoodSpawn;

// The wood duel like a player: it looks at the block above the one it is about to chop and
// taps the half of the screen away from that block's branch (either side when it has none),
// a chop every 0.16 to 0.24 s, until it reaches the top.
class WoodBot : public DuelBot {
 public:
  static constexpr float kMinPause = 0.16f, kMaxPause = 0.24f;

  explicit WoodBot(uint64_t seed = 1);

  void Frame(App& app, GameObject& block) override;
  void Release(App& app) override;

  // The branch side (-1 left, 1 right, 0 none) of block `index` of the local tree, as it shows.
  static int BranchSideOf(const WoodSpawn& spawn, int index);
  // The side to chop from (0 left, 1 right) given the next block's branch side.
  int ChooseSide(int nextBranch);

  int chops() const { return chops_; }

 private:
  Random random_;
  double nextChopAt_ = 0;
  int lastSide_ = 0;
  int chops_ = 0;
};

}  // namespace romp::game
