#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Animator;
class GameObject;
}  // namespace romp

namespace romp::game {

// The pose of a character in the bomb circle from its animator: "throw" lifts its arm, ready
// to catch (lowered while it holds the bomb); "down" lays the figure on its back.
class BombFigurePose : public Component {
 public:
  static constexpr float kArmRaised = -110;  // the arm's swing about x, degrees
  static constexpr float kLyingDown = -85;   // the model's tilt about x once out
  static constexpr float kDegreesPerSecond = 360;

  ObjectRef<Animator> animator;
  ObjectRef<GameObject> arm;    // the shoulder the hand hangs from
  ObjectRef<GameObject> model;  // tilted as a whole

  void OnEnable() override;
  void LateUpdate() override;

 private:
  float armAngle_ = 0;
  float tilt_ = 0;
};

}  // namespace romp::game
