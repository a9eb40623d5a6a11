#pragma once

#include <string>

#include "engine/ObjectRef.h"
#include "game/match/LevelScoreHook.h"

namespace romp {
class Text;
}

namespace romp::game {

// The older score counter some level scenes hold instead of PlayersScore: it shows the streak
// against the level's best streak ("3/5") and publishes no points, so the players of such a
// level finish it with "Score" 0.
class ScoreTest : public LevelScoreHook {
 public:
  ObjectRef<Text> textScore;
  int scoreBestInt = 0;
  int oldscore = 0;
  ObjectRef<Component> _soundControl_1;  // the character's sound player, once registered

  // The label for a streak and the best streak so far.
  static std::string Label(int score, int best) {
    return std::to_string(score) + "/" + std::to_string(best);
  }

  void Start() override;
  void Update() override;
};

}  // namespace romp::game
