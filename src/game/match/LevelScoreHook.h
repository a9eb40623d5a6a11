#pragma once

#include "engine/Component.h"

namespace romp::game {

// The level's score streak as the player states see it: a kill or a fall sets `score` to 0.
// The level's score counter derives from this and turns each rise of `score` into points; the
// player states find it by type in the scene.
class LevelScoreHook : public Component {
 public:
  int score = 0;  // the current streak
};

}  // namespace romp::game
