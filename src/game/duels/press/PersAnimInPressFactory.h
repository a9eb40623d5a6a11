#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class Animator;
class GameObject;
}  // namespace romp

namespace romp::game {

// Another player's runner as this client sees it: moved by its owner's stream, it turns and
// runs by the way it moves, and shows its owner's nickname. Off on the owner's own client.
class PersAnimInPressFactory : public Component {
 public:
  static constexpr float kDirectionGain = 70;
  static constexpr float kSmoothing = 10;
  static constexpr float kTurnDegrees = 80;

  ObjectRef<GameObject> persInside;
  ObjectRef<Animator> anim;
  float oldposx = 0;
  float currentDirection = 0;
  ObjectRef<GameObject> textObj;  // the nickname label

  void Start() override;
  void Update() override;
};

}  // namespace romp::game
