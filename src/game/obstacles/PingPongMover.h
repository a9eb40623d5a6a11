#pragma once

#include "game/obstacles/DistanceGated.h"

namespace romp::game {

// Base of the obstacles that shuttle one coordinate `pos` between two ends while near the
// camera, turning round once they are found past an end (so a turn comes a frame late, as
// the motion is tested before the step). Moves on local time: each client sees its own phase.
class PingPongMover : public DistanceGated {
 public:
  float pos = 0;
  bool pravo = true;  // moving towards the upper end
  float speed = 1;
  float razbros = 5;  // the travel: the ends are 0 and razbros

 protected:
  // Turns round when `current` is above `high` while going up or below `low` while going down.
  void TurnAt(float current, float low, float high);
  // pos += or -= speed × frame time.
  void Advance();
};

}  // namespace romp::game
