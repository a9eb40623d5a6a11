#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Animator;
class GameObject;
}  // namespace romp

namespace romp::game {

class FactoryPillarKnock;

// One press's strike, started by its animator's trigger "go" and run at the animator's speed:
// the head shudders down a little (the warning), slams to the floor, stays a moment and rises.
// Its "end" trigger is on only while the head is down, so only a slam catches a player.
class PressPillar : public Component {
 public:
  enum class Phase { Rest, Warn, Slam, Hold, Rise };
  // Seconds of each moving phase at speed 1.
  static constexpr float kWarnSeconds = 0.7f;
  static constexpr float kSlamSeconds = 0.12f;
  static constexpr float kHoldSeconds = 0.45f;
  static constexpr float kRiseSeconds = 0.9f;
  static constexpr float kWarnDrop = 0.3f;

  ObjectRef<Animator> animator;
  ObjectRef<GameObject> head;    // moved down and up in its parent's space
  ObjectRef<GameObject> deadly;  // the "end" trigger under the head
  ObjectRef<FactoryPillarKnock> knock;
  float upY = 3;       // the head's rest height
  float downY = 0;     // and its height on the floor
  float reach = 0.4f;  // half the width of the floor its head covers

  Phase phase() const { return phase_; }
  // A strike is on its way or under way: standing under this press is not safe.
  bool Threatens() const { return phase_ != Phase::Rest && phase_ != Phase::Rise; }

  void OnEnable() override;
  void Update() override;

 private:
  void Enter(Phase next);
  float HeadHeight() const;
  Phase phase_ = Phase::Rest;
  float t_ = 0;
};

}  // namespace romp::game
