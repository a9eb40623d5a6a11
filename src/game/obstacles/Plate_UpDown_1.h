#pragma once

#include "game/obstacles/PingPongMover.h"

namespace romp::game {

// A plate that shuttles child 0 up and down between local y 0 and `razbros` while the camera
// is near.
class Plate_UpDown_1 : public PingPongMover {
 public:
  void Awake() override;
  void Update() override;
};

}  // namespace romp::game
