#pragma once

#include "engine/Component.h"

namespace romp::game {

// A rotating obstacle of the boat duel: it turns about its vertical axis at `s` degrees per
// second on every client.
class ObertTrap : public Component {
 public:
  float s = 100;

  void Update() override;
};

}  // namespace romp::game
