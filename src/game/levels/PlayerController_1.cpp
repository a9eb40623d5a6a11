/*
 * Fills in the shell's hooks for party levels, passing states to PlayerStates_1 and gate hits to
 * PlayersScore.
 */
#include "game/levels/PlayerController_1.h"

#include "engine/App.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/PlayersScore.h"

namespace romp::game {

void PlayerController_1::Start() {
  // References set beforehand are kept, and both lookups finish before the shell's own start runs.
  if (!playerStates_1) playerStates_1 = GetComponent<PlayerStates_1>();
  if (!playersScore) playersScore = app().scenes().FindObjectOfType<PlayersScore>();
  LevelControlShell::Start();
}

void PlayerController_1::SetPlayerState(int state) {
  if (PlayerStates_1* states = playerStates_1.Get()) states->statePers = state;
}

void PlayerController_1::OnScoreGate(GameObject& gate) {
  // With no PlayersScore the gate is still taken, just not counted.
  if (PlayersScore* score = playersScore.Get()) score->score += 1;
  TakeGate(gate);
}

}  // namespace romp::game
