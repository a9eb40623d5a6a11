#include "game/levels/PlayerController_Full1.h"

#include <string>

#include "engine/App.h"
#include "game/core/ProfileKeys.h"
#include "game/levels/SoundControl_1.h"
#include "game/match/PlayerStates_Full1.h"
#include "present/ui/Text.h"

namespace romp::game {

void PlayerController_Full1::Start() {
  if (!playerStates_1) playerStates_1 = GetComponent<PlayerStates_Full1>();
  if (!soundController) soundController = GetComponent<SoundControl_1>();
  if (!coinText)
    if (GameObject* coins = app().scenes().Find("CoinsText"))
      coinText = coins->GetComponent<Text>();
  LevelControlShell::Start();
  ShowCoins();
}

void PlayerController_Full1::ShowCoins() {
  if (Text* text = coinText.Get())
    text->SetText(std::to_string(app().store().GetInt(ProfileKeys::kCoin)));
}

void PlayerController_Full1::SetPlayerState(int state) {
  if (PlayerStates_Full1* states = playerStates_1.Get()) states->statePers = state;
}

void PlayerController_Full1::OnScoreGate(GameObject& gate) { TakeGate(gate); }

void PlayerController_Full1::OnOtherContact(GameObject& other) {
  if (!other.CompareTag(kTagCoin)) return;
  // Written at once: a coin picked up is the player's even if the app is closed mid-course.
  ProfileStore& store = app().store();
  store.SetInt(ProfileKeys::kCoin, store.GetInt(ProfileKeys::kCoin) + 1);
  store.Flush();
  ShowCoins();
  other.SetActive(false);
  if (SoundControl_1* sound = soundController.Get()) sound->Coin();
}

}  // namespace romp::game
