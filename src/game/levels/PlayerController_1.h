#pragma once

#include "engine/ObjectRef.h"
#include "game/levels/LevelControlShell.h"

namespace romp::game {

class PlayerStates_1;
class PlayersScore;

// The party levels' control shell. A score gate raises the level's streak by one (the score
// counter turns each rise into points) and stays out of play until the player's next revival;
// "end" blasts the player, a trap blasts or fells them.
class PlayerController_1 : public LevelControlShell {
 public:
  ObjectRef<PlayerStates_1> playerStates_1;  // the object's
  ObjectRef<PlayersScore> playersScore;      // found in the scene

  void Start() override;

 protected:
  std::string_view RaceControllerClass() const override { return "BetController"; }
  void SetPlayerState(int state) override;
  void OnScoreGate(GameObject& gate) override;
};

}  // namespace romp::game
