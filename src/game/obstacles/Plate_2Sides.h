#pragma once

#include "game/obstacles/PingPongMover.h"

namespace romp::game {

// Two plates mirrored about the object: child 0 shuttles between local y 0 and `razbros`,
// child 1 the same below, while the camera is near.
class Plate_2Sides : public PingPongMover {
 public:
  void Awake() override;
  void Update() override;
};

}  // namespace romp::game
