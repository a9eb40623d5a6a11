#pragma once

#include "game/obstacles/PingPongMover.h"

namespace romp::game {

// A plate that shuttles child 0 forward and back between local z 0 and `razbros` while the camera
// is near.
class Plate_ForwardBack_1 : public PingPongMover {
 public:
  void Awake() override;
  void Update() override;
};

}  // namespace romp::game
