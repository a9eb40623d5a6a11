#pragma once

#include "engine/Component.h"

namespace romp::game {

// A rotor that turns its object about its local x at 180 degrees per second, always.
class Krutilka : public Component {
 public:
  static constexpr float kSpeed = 180;

  void Update() override;
};

}  // namespace romp::game
