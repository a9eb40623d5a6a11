#pragma once

#include "engine/ObjectRef.h"
#include "game/levels/LevelControlShell.h"

namespace romp {
class Text;
}

namespace romp::game {

class PlayerStates_Full1;
class SoundControl_1;

// The full race course's control shell. There are no level points here: a gate is only taken
// out of play until the next revival. Coins on the course ("Coin") go straight into the
// player's stored coins.
class PlayerController_Full1 : public LevelControlShell {
 public:
  ObjectRef<PlayerStates_Full1> playerStates_1;  // the object's
  ObjectRef<Text> coinText;                      // the scene's "CoinsText"
  ObjectRef<SoundControl_1> soundController;     // the object's

  void Start() override;

 protected:
  std::string_view RaceControllerClass() const override { return "BetControllerFull"; }
  void SetPlayerState(int state) override;
  void OnScoreGate(GameObject& gate) override;
  void OnOtherContact(GameObject& other) override;

 private:
  void ShowCoins();
};

}  // namespace romp::game
