#pragma once

#include "game/obstacles/DistanceGated.h"

namespace romp::game {

// Runs its object's animator only while the camera is within `dist` (50), checking every half
// second; the animator starts switched off.
class AnimDisebleInDistance : public DistanceGated {
 public:
  AnimDisebleInDistance() { dist = 50; }

  static constexpr float kRecheck = 0.5f;

  void Awake() override;
  void Update() override;
};

}  // namespace romp::game
