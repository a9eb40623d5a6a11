#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class Animator;
class GameObject;
class MeshRenderer;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

// The thrower in the boomerang duel, one per player, in its owner's character colours. On its
// owner's client it puts the main camera behind its shoulder. The boomerang raises its arm
// through the animator's "throw".
class BumerangController : public Component {
 public:
  static constexpr Vector3 kCameraOffset{0, 1.307f, -1.374f};
  static constexpr Vector3 kCameraEuler{15, 0, 0};
  static constexpr float kArmRaisedDegrees = -150;  // the arm's swing about x while throwing
  static constexpr float kArmDegreesPerSecond = 720;

  ObjectRef<Animator> animator;
  ObjectRef<GameObject> arm;     // the throwing hand's shoulder joint
  ObjectRef<GameObject> bumPos;  // the boomerang's rest point, in the hand
  ObjectRef<GameObject> cam;
  ObjectRef<GameObject> nickname;  // the label object (shown by NicknameControllerInDuels)
  ObjectRef<net::NetworkView> view;
  ObjectRef<MeshRenderer> body;  // painted in the owner's character colours

  void AnimPers(bool throw1);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

 private:
  float armAngle_ = 0;
};

}  // namespace romp::game
