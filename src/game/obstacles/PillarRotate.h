#pragma once

#include "engine/Component.h"

namespace romp::game {

// A pillar that turns about its local z at `speedRotate` degrees per second, always.
class PillarRotate : public Component {
 public:
  float speedRotate = 10;

  void Awake() override;
  void Update() override;
};

}  // namespace romp::game
