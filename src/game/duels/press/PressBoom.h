#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// The explosion where a press caught a runner: a fireball that swells and is gone in a second,
// with the bank's boom. Its owner removes it everywhere.
class PressBoom : public Component {
 public:
  static constexpr float kSeconds = 1;
  static constexpr float kLargest = 2.2f;

  ObjectRef<GameObject> ball;

  void Start() override;
  void Update() override;

 private:
  float age_ = 0;
  bool removed_ = false;
};

}  // namespace romp::game
