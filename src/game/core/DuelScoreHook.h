#pragma once

#include "engine/Component.h"

namespace romp::game {

// The duels' score operations as the pieces below the duels see them: the walking character's
// triggers give points and report a finish in the duel arenas it walks. The duels' scoreboard
// is the one implementation; the triggers find it on the registry's `duelsInterface` object.
class DuelScoreHook : public Component {
 public:
  // Adds x (may be negative) to the local player's duel score, kept within 0..1000.
  virtual void SetScore(int x) = 0;
  // Marks the local player as finished with the running duel.
  virtual void SendFinishMessage() = 0;
};

}  // namespace romp::game
