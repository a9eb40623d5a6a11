#pragma once

#include "game/obstacles/PingPongMover.h"

namespace romp::game {

// A hammer: child 0 swings about its local x between about 41 and 138.5 degrees while the
// camera is near, after a start delay that spreads neighbouring hammers' swings.
class Molot_1 : public PingPongMover {
 public:
  Molot_1();

  float ojidanie = 0;  // start delay; 0 draws one in [0, 2) seconds at set-up

  // Where the swing turns: the x part of the arm's local rotation quaternion (sin of half
  // the angle), above the upper or below the lower.
  static constexpr float kTurnAbove = 0.935f;
  static constexpr float kTurnBelow = 0.35f;
  static constexpr float kLongestDelay = 2;

  void Awake() override;
  void Update() override;
};

}  // namespace romp::game
