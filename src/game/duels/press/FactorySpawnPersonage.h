#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// Puts the local player's runner on the factory floor as the press duel opens, somewhere along
// the row of presses; it goes when the duel's root is switched off.
class FactorySpawnPersonage : public Component {
 public:
  static constexpr float kMinX = -3;
  static constexpr float kMaxX = 3;
  static constexpr float kY = 0.484f;
  static constexpr float kZ = -4.242f;

  std::string persTemplate;
  ObjectRef<GameObject> pers;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace romp::game
