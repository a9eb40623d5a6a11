#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class BoxCollider;
class GameObject;
}  // namespace romp

namespace romp::game {

// A spinning duel coin. Its visual and collider are shown only within `dist` of the camera,
// checked every `randTimer` seconds (a little different per coin, so the checks spread over
// frames). Taking a coin is CoinDestroy's, by distance, whether it shows or not.
class CoinRotations : public Component {
 public:
  float speedRotate = -100;  // degrees per second
  ObjectRef<GameObject> cam;
  ObjectRef<GameObject> child1;  // the visual
  float dist = 30;
  bool distNear = false;
  ObjectRef<GameObject> childRotate;
  bool childRot = true;  // spin the visual about z instead of the coin about y
  float timer1 = 0;
  float randTimer = 0.5f;
  ObjectRef<BoxCollider> coll;

  void Start() override;
  void Update() override;

 private:
  bool Near() const;
  void Show(bool on);
};

}  // namespace romp::game
