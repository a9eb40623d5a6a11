#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class GameObject;
}  // namespace romp

namespace romp::game {

// Puts the local player's runner on the long race course at the furthest checkpoint stored
// ("scalePosBet"), on the course's centre line (x = 0) with a little random spread along it.
// The runner is created half a second after set-up, through the network, so every player
// sees it.
//
// Transform fields hold the object whose transform they mean.
class SpawnPersNaProhojdenie : public Component {
 public:
  static constexpr float kSpawnDelay = 0.5f;
  static constexpr float kSpread = 0.5f;  // random offset along the course, either way

  std::string pers;                          // runner template, "PlayerLevelFull" on the course
  std::vector<ObjectRef<GameObject>> flags;  // the checkpoints, in course order
  Vector3 randPos;                           // where the runner appears

  // Creates the runner at `randPos` and makes its body dynamic (delayed from set-up).
  void InvokeSpawn();

  void Start() override;
  const OperationTable* Operations() const override;
};

}  // namespace romp::game
