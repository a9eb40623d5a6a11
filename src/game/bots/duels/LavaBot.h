#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "game/bots/DuelBot.h"
#include "game/bots/duels/WalkerPilot.h"

namespace romp::game {

// Climbs the lava tower like a desktop player: it walks to the foot of the first ramp, then up
// the ramps from one piece's point to the next (they climb in order, each one higher) and into
// the portal on the top piece. It needs no jump: the ramps are walked.
class LavaBot : public DuelBot {
 public:
  static constexpr float kReach = 0.45f;  // a piece's point counts as reached this close

  void Frame(App& app, GameObject& block) override;
  void Release(App& app) override;

  // The tower's points in climbing order (lowest first), the top piece last when it is there.
  static std::vector<Vector3> Route(App& app, bool& hasTop);
  size_t reached() const { return next_; }

 private:
  WalkerPilot pilot_;
  std::vector<Vector3> route_;
  size_t next_ = 0;
  bool hasTop_ = false;
};

}  // namespace romp::game
