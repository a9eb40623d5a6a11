#pragma once

#include "engine/Component.h"
#include "game/levels/RaceRunner.h"

namespace romp::game {

class CameraControl_1;
class PlayerController_1;
class PlayerStates_1;

// The runner of the party "Run" level (level number 6). It runs forward by itself; holding the
// left mouse button (touch: a finger held on the right half of the screen) stops it, the right
// mouse button (touch: a tap on the left half) jumps. Points come from the score gates, the
// level ends by its clock.
class BetController : public RaceRunner<PlayerStates_1, PlayerController_1, CameraControl_1> {
 public:
  // Objects switched on from this far behind to this far ahead, once at set-up.
  static constexpr float kDistanceBehind = -20;
  static constexpr float kDistanceAhead = 570;
  static constexpr float kCeilingRay = 0.5f;

  void Go() override;
  void JumpPhone() override;
  void OnOffTrapDistance1() override;

 protected:
  float CeilingRay() const override { return kCeilingRay; }
  void ControlInput() override;
  void ShowRemoteRun(float dz, float dt) override;
  void OnSave(GameObject& flag) override;

 private:
  // Reads whether the player holds the runner this physics step.
  void ReadHold();
};

}  // namespace romp::game
