#pragma once

#include "game/obstacles/DistanceGated.h"

namespace romp::game {

// Keeps child 0 active exactly while the camera is near.
class DisableObjectsAtDistance1 : public DistanceGated {
 public:
  void Update() override;
};

}  // namespace romp::game
