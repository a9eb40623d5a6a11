#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// Puts the local player's boat on the start line of the boat duel when it starts, at the
// point of its place in the player list; the boat goes when the duel's root is switched off.
class Spawn_Boat_lodochnik : public Component {
 public:
  std::string boat;  // the boat's template
  std::vector<ObjectRef<GameObject>> spawns;
  ObjectRef<GameObject> madeBoat;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace romp::game
