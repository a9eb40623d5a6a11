#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace romp {
class GameObject;
}
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class BumerangController;
class DuelsInterface;
class SoundController2;

// A player's boomerang. On its owner's client a tap (a click on a desktop) throws it at the
// point of the scene under the tap; it flies there and straight back to the hand, spinning,
// and strikes every tentacle target it passes close to (5 points each). Other clients only
// spin their copy from its streamed movement.
class BumerangShoot : public Component {
 public:
  static constexpr int kResting = 0;  // returning or in the hand
  static constexpr int kFlying = 1;   // on the way out
  static constexpr float kInHandRadius = 0.1f;
  static constexpr float kArrivedRadius = 0.1f;
  static constexpr float kSpinRadius = 0.3f;
  static constexpr float kHitRadius = 0.5f;
  static constexpr float kSpinPerUnit = 160;  // degrees per unit of z travelled
  static constexpr float kLowerArmRadius = 2;
  static constexpr int kPointsPerTentacle = 5;
  static constexpr float kThrowReach = 500;

  ObjectRef<GameObject> bumerang;
  ObjectRef<GameObject> bumerangChild;  // the spinning model
  ObjectRef<GameObject> bumerangStartPos;
  ObjectRef<GameObject> bumerangRuka;
  ObjectRef<BumerangController> bumerangController;
  Vector3 endPos;
  float speed = 8;
  bool PC = false;
  int state = kResting;
  float oldPosZ = 0;
  int oldState = kResting;
  ObjectRef<net::NetworkView> svyazView;
  std::vector<ObjectRef<GameObject>> targets;
  ObjectRef<SoundController2> soundController;
  ObjectRef<DuelsInterface> duelsInterface;

  // Ties the boomerang to the character that holds it (its hand, rest point and animator).
  void Link(BumerangController& holder);
  // A tap at a screen point: throws when the boomerang is in the hand and the tap's ray meets
  // a collider. True when it threw.
  bool TryThrow(Vector2 screenPoint);
  bool InHand() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool IsOwnedHere() const;
  void ReadTaps();
  void Fly(float dt);
  void Spin();
  void StrikeTargets();
  void ChangeState();
};

}  // namespace romp::game
