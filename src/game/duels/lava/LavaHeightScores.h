#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class GameObject;
}

namespace romp::game {

class DuelScoreHook;

// Height points of the lava duel, on the local player's own character only (the duel adds it
// when it spawns the character): 2 points once the character is 5 units above where it
// started, then 2 for each further unit. It does nothing while the lava duel is not running.
class LavaHeightScores : public Component {
 public:
  static constexpr int kPointsPerStep = 2;

  Vector3 startPos;  // (0, start height, 0)
  float dist = 5;    // the next height above the start that scores
  ObjectRef<DuelScoreHook> duelsInterface;
  ObjectRef<GameObject> duelBlock;  // the lava duel's root

  // True (and `dist` one unit further) when height `y` has passed the next step; each unit
  // counts once, so climbing back to heights reached before scores nothing.
  static bool Climbed(float startY, float y, float& dist);

  void Update() override;
};

}  // namespace romp::game
