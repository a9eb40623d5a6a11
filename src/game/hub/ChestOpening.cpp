/*
 * Shows a chest as opened and pays its coins. Pay stores the mark and adds the coins first, then
 * hands over to ShowPayment, which only reads the wallet and so also serves payments made
 * elsewhere.
 */
#include "game/hub/ChestOpening.h"

#include "engine/App.h"
#include "game/core/InitializationObjects.h"
#include "game/core/SoundController2.h"
#include "game/core/Wallet.h"
#include "physics/BoxCollider.h"
#include "present/anim/Animator.h"
#include "present/ui/Text.h"

namespace romp::game {

void ChestOpening::ShowOpen(GameObject& chest, Animator* animator) {
  if (animator) animator->SetBool(kOpenParameter, true);
  if (auto* box = chest.GetComponent<BoxCollider>()) box->SetEnabled(false);
}

void ChestOpening::Pay(App& app, const std::string& key, int coins,
                       InitializationObjects* registry) {
  app.store().SetInt(key, 1);
  // The wallet flushes the mark with the coins: a crash cannot leave one without the other.
  Wallet::Add(app, coins);
  // A caller without a registry gets the scene's one. If that lookup finds none either, the coins
  // are still paid; the label stays as it was and ShowPayment looks for the sound bank itself.
  if (!registry) registry = InitializationObjects::Find(app);
  ShowPayment(app, coins, registry ? registry->textCoin.Get() : nullptr,
              registry ? registry->soundController2.Get() : nullptr);
}

void ChestOpening::ShowPayment(App& app, int coins, Text* label, SoundController2* bank) {
  if (label) {
    label->SetText(std::to_string(Wallet::Balance(app)));
    if (GameObject* pop = label->gameObject().GetChild(1)) {
      if (auto* amount = pop->GetComponent<Text>()) amount->SetText("+ " + std::to_string(coins));
      if (auto* animator = pop->GetComponent<Animator>()) animator->SetTrigger("go");
    }
  }
  if (!bank) bank = app.scenes().FindObjectOfType<SoundController2>();
  if (bank) bank->SoundBonus();
}

}  // namespace romp::game
