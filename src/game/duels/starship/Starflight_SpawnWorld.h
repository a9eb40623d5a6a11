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

// The host lays the starship course when the duel starts: `meteorsCount - 1` meteor
// formations from z = 100 on, 20 to 50 apart, then the portal 30 further, all as room objects
// (so every client, late ones too, flies the same course). It removes them when the duel's
// root is switched off.
class Starflight_SpawnWorld : public Component {
 public:
  static constexpr Vector3 kFirstFormation{0, 0, 100};
  static constexpr float kPortalGap = 30, kMinGap = 20, kMaxGap = 50;

  std::vector<std::string> meteors;  // the formation templates
  std::string portal;                // the portal's template
  Vector3 spawnpos = kFirstFormation;
  int meteorsCount = 50;
  std::vector<ObjectRef<GameObject>> made;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace romp::game
