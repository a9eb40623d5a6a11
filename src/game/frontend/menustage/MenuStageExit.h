#pragma once

#include "engine/Component.h"

namespace romp::game {

// The menu stage's way back: out of the stage's room (the start menu's buttons wait for a
// client in no room), then the start menu. Escape does the same on a desktop.
class MenuStageExit : public Component {
 public:
  void ToStartMenu();

  void Update() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
