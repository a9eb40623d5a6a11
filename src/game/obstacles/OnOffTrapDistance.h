#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp::game {

// The classic race's switch for heavy course pieces: off until the race's start button
// enables it, then every frame each listed piece (given, else every object tagged
// "DistanceDisable" when it is enabled) is active exactly while it is within 90 units.
class OnOffTrapDistance : public Component {
 public:
  std::vector<ObjectRef<GameObject>> traps;

  static constexpr float kDistance = 90;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace romp::game
