#pragma once

#include "engine/Component.h"

namespace romp::game {

// Sets its pillar going once: after a random 3 to 5.1 seconds it fires the trigger "AnimTrig"
// on its animator and switches itself off.
class StolbControls : public Component {
 public:
  static constexpr float kShortestWait = 3;
  static constexpr float kLongestWait = 5.1f;
  static constexpr const char* kTrigger = "AnimTrig";

  float wait() const { return wait_; }

  void Awake() override;
  void Update() override;

 private:
  float wait_ = 0;
};

}  // namespace romp::game
