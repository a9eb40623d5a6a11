#pragma once

#include "engine/Component.h"
#include "engine/math/Vector3.h"

namespace romp::game {

// An iron saw: child 0 tumbles by (0, 40, -100) degrees per second, always.
class pregr_pila_iron : public Component {
 public:
  static constexpr Vector3 kSpin{0, 40, -100};

  void Update() override;
};

}  // namespace romp::game
