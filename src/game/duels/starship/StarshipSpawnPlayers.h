#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// Makes the local player's starship over the network at the start point of its place in the
// player list when the duel starts, and removes it when the duel's root is switched off.
class StarshipSpawnPlayers : public Component {
 public:
  std::string starship;  // the ship's template
  std::vector<ObjectRef<GameObject>> spawns;
  ObjectRef<GameObject> pers;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace romp::game
