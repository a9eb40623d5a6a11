#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// Switches decorations off while they are farther than `dist1` from the camera and on again
// when it comes near, checked on a staggered period of 0.3 to 0.4 s.
// Transform fields hold the object whose transform they mean.
class DistanceDisableInMenu : public Component {
 public:
  static constexpr float kFirstCheckSeconds = 0.4f;

  bool isDisabled = false;
  bool portalsCheck = true;
  float dist1 = 50;
  ObjectRef<GameObject> cam;
  std::vector<ObjectRef<GameObject>> disabledTransforms;
  std::vector<ObjectRef<GameObject>> disabledObjects;
  float timer1 = kFirstCheckSeconds;
  float t = 0.35f;

  void DisableStandardDistance();

  void Start() override;
  void Update() override;
};

}  // namespace romp::game
