#pragma once

#include "engine/Component.h"

namespace romp::game {

// The flying character's older state holder, for a level whose start is the countdown panel
// BeforeStart1: the countdown sets it running and makes the body dynamic, unless it finished.
class PersControls1lvl : public Component {
 public:
  // States of `statePers`.
  static constexpr int kWaiting = 0;
  static constexpr int kRunning = 2;
  static constexpr int kFinished = 3;

  int statePers = kWaiting;
};

}  // namespace romp::game
