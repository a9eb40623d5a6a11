#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// The tall platforms duel's world: the host lays the 11 platforms as room objects (odd places
// from `platform1`, even ones from `platform0`), every client moves the crane, and every
// walking character in the scene gets its coin taker. The host takes the platforms away when
// the duel ends.
class SpawnWorld_TallPlatforms : public Component {
 public:
  static constexpr float kKranStopZ = 532.5f;

  std::vector<std::string> platform0;
  std::vector<std::string> platform1;
  ObjectRef<GameObject> kranCube;
  float kranSpeed = 1;

  // Where platform i (1 to 11) stands.
  static Vector3 PlatformPoint(int i);
  // Host only; a second call while the platforms stand does nothing.
  void SpawnPlatforms();
  size_t platformsBuilt() const { return platforms_.size(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::vector<ObjectRef<GameObject>> platforms_;
  Vector3 kranStart_;
  bool kranStartKnown_ = false;
};

}  // namespace romp::game
