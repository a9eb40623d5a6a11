#pragma once

#include "engine/Component.h"

namespace romp::game {

// Spins a saw of the jump tower about its local z axis, `speedRotate` degrees a second (the
// teeth run clockwise seen from +z).
class LvLJump_saw1 : public Component {
 public:
  float speedRotate = 100;

  void Update() override;
};

}  // namespace romp::game
