#pragma once

#include "engine/Component.h"

namespace romp::game {

// On each menu-stage character: registers it with every gate of the scene as it becomes
// active, marked as the local one on the owner's client. (Item stands take the character
// when the stands come to the stage.)
class MenuOpenGate : public Component {
 public:
  void OnEnable() override;
};

}  // namespace romp::game
