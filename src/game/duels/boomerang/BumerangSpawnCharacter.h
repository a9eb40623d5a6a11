#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// Puts the local player into the boomerang duel when it starts: its thrower at the start point
// of its place in the player list, and its boomerang in the thrower's hand. Both go when the
// duel's root is switched off.
class BumerangSpawnCharacter : public Component {
 public:
  std::string character;  // the thrower's template
  std::vector<ObjectRef<GameObject>> spawns;
  std::string bumerang;  // the boomerang's template
  ObjectRef<GameObject> pers;
  ObjectRef<GameObject> bumerangObject;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace romp::game
