#pragma once

#include "engine/Component.h"

namespace romp::game {

// A barrier whose animation (the animator of child 0) starts `ojidanie` seconds after set-up,
// so barriers of one course move out of step.
class pregrada_stolb : public Component {
 public:
  float ojidanie = 0;

  void Awake() override;
  void Update() override;

 private:
  float waited_ = 0;
};

}  // namespace romp::game
