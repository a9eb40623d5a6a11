/*
 * Full-course version of the control shell, with coins in place of points. The coin text keeps no
 * count of its own: at start and after each pickup it is written afresh from the wallet.
 */
#include "game/levels/PlayerController_Full1.h"

#include <string>

#include "engine/App.h"
#include "game/core/ObjectNames.h"
#include "game/core/Tags.h"
#include "game/core/Wallet.h"
#include "game/levels/SoundControl_1.h"
#include "game/match/PlayerStates_Full1.h"
#include "present/ui/Text.h"

namespace romp::game {

void PlayerController_Full1::Start() {
  if (!playerStates_1) playerStates_1 = GetComponent<PlayerStates_Full1>();
  if (!soundController) soundController = GetComponent<SoundControl_1>();
  // A scene without this text leaves coinText null; ShowCoins then does nothing, while pickups
  // still reach the wallet.
  if (!coinText)
    if (GameObject* coins = app().scenes().Find(ObjectNames::kCoinsText))
      coinText = coins->GetComponent<Text>();
  LevelControlShell::Start();
  ShowCoins();
}

void PlayerController_Full1::ShowCoins() {
  if (Text* text = coinText.Get())
    text->SetText(std::to_string(Wallet::Balance(app())));
}

void PlayerController_Full1::SetPlayerState(int state) {
  if (PlayerStates_Full1* states = playerStates_1.Get()) states->statePers = state;
}

void PlayerController_Full1::OnScoreGate(GameObject& gate) { TakeGate(gate); }

void PlayerController_Full1::OnOtherContact(GameObject& other) {
  if (!other.CompareTag(Tags::kCoin)) return;
  // Written at once: a coin picked up is the player's even if the app is closed mid-course.
  Wallet::Add(app(), 1);
  // Must follow the add, as it reads the balance back: with 41 stored, the text now shows 42.
  ShowCoins();
  // Switched off, not destroyed, so the object stays in the scene.
  other.SetActive(false);
  if (SoundControl_1* sound = soundController.Get()) sound->Coin();
}

}  // namespace romp::game
