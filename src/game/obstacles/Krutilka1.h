#pragma once

#include "game/obstacles/DistanceGated.h"

namespace romp::game {

// A rotor that turns its object about its local x at 180 degrees per second while the camera
// is near.
class Krutilka1 : public DistanceGated {
 public:
  static constexpr float kSpeed = 180;

  void Update() override;

 protected:
  // Turns for this frame when near; tells whether it did.
  bool TurnWhileNear();
};

}  // namespace romp::game
