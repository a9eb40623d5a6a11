#pragma once

#include "engine/Component.h"

namespace romp::game {

// A saw blade that turns its object about its local z at -100 degrees per second, always.
class pregr_pila : public Component {
 public:
  static constexpr float kSpeed = -100;

  void Awake() override;
  void Update() override;
};

}  // namespace romp::game
