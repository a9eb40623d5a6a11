#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// One meteor formation of the starship course, on every client: its meteors (the children
// that are not coins) wait hidden far out around the corridor, and once the camera is within
// 55 they fly in and close into the formation. Behind the camera it switches itself off.
class MeteorsControll : public Component {
 public:
  static constexpr float kShowDistance = 55;
  static constexpr float kBehindCamera = 5;
  static constexpr float kMinSpread = 10, kMaxSpread = 13;

  ObjectRef<GameObject> cam;
  std::vector<ObjectRef<GameObject>> meteors;
  std::vector<Vector3> meteorsStartPos;  // local places in the formation
  bool startMove = false;
  float speed = 200;

  void Start() override;
  void Update() override;
};

}  // namespace romp::game
