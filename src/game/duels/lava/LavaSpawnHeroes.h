#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class GameObject;
}

namespace romp::game {

class ControllerPersFreeWalk;
class DuelScoreHook;

// Brings the local player into the lava duel: the duel's heavy gravity, the hub character at a
// random point at the tower's foot with its height points. When the duel ends the character
// goes and the gravity from before the duel comes back.
class LavaSpawnHeroes : public Component {
 public:
  static constexpr Vector3 kGravity{0, -29.81f, 0};

  float spawnY = 0;
  float spawnX0 = 0, spawnX1 = 0;
  float spawnY0 = 0, spawnY1 = 0;  // the z range
  float falldeep = -60;
  ObjectRef<DuelScoreHook> duelsInterface;
  ObjectRef<GameObject> duelBlock;  // the lava duel's root

  ControllerPersFreeWalk* walker() { return walker_.Get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  ObjectRef<ControllerPersFreeWalk> walker_;
  std::optional<Vector3> gravityBefore_;
};

}  // namespace romp::game
