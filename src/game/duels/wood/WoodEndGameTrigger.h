#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp::game {

class WoodSpawn;

// On the local woodcutter's hit box: a branch ("end") that comes down on it knocks it out.
class WoodEndGameTrigger : public Component {
 public:
  ObjectRef<WoodSpawn> woodSpawn;

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace romp::game
