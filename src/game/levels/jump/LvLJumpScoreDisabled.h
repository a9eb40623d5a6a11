#pragma once

#include "engine/Component.h"

namespace romp::game {

// A score gate of the jump tower that may stay out of play: with `ifDisableOnStart` a gate
// that stands below y = 10 when it is set up switches itself off, so the bottom of the tower
// has no gates.
class LvLJumpScoreDisabled : public Component {
 public:
  static constexpr float kNoGatesBelow = 10;

  bool ifDisableOnStart = false;

  void Awake() override;
};

}  // namespace romp::game
