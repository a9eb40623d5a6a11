#pragma once

#include "game/bots/DuelBot.h"
#include "game/bots/duels/WalkerPilot.h"

namespace romp::game {

// Runs the tall platforms like a desktop player: along the middle of each platform, where its
// coins are, to near its front edge, a jump over the gap, and on to the finish gate on the
// last one. It plays no more once it is through the gate or has fallen.
class TallBot : public DuelBot {
 public:
  static constexpr float kTakeOff = 0.55f;  // before a platform's front edge

  void Frame(App& app, GameObject& block) override;
  void Release(App& app) override;

  int jumps() const { return jumps_; }

 private:
  WalkerPilot pilot_;
  int jumps_ = 0;
};

}  // namespace romp::game
