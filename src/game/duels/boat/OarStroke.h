#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class Animator;
class GameObject;
}  // namespace romp

namespace romp::game {

// The rower's hands: the animator's "L" and "R" (one per stroke) each pull that side's hand
// back and round again, and the oars follow the hands.
class OarStroke : public Component {
 public:
  static constexpr float kStrokeSeconds = 0.6f;
  static constexpr float kReach = 0.22f;  // how far a hand travels forward and back

  ObjectRef<Animator> animator;
  ObjectRef<GameObject> leftHand;
  ObjectRef<GameObject> rightHand;
  char lastStroke = 0;  // 'L' or 'R': the side of the stroke played last

  void Start() override;
  void Update() override;

 private:
  void Pose(GameObject* hand, const Vector3& rest, float& time, float dt);

  Vector3 leftRest_, rightRest_;
  float leftTime_ = kStrokeSeconds, rightTime_ = kStrokeSeconds;
};

}  // namespace romp::game
