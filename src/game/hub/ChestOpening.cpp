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
  if (!registry) registry = InitializationObjects::Find(app);
  if (Text* label = registry ? registry->textCoin.Get() : nullptr) {
    label->SetText(std::to_string(Wallet::Balance(app)));
    if (GameObject* pop = label->gameObject().GetChild(1))
      if (auto* animator = pop->GetComponent<Animator>()) animator->SetTrigger("go");
  }
  SoundController2* bank = registry ? registry->soundController2.Get() : nullptr;
  if (!bank) bank = app.scenes().FindObjectOfType<SoundController2>();
  if (bank) bank->SoundBonus();
}

}  // namespace romp::game
