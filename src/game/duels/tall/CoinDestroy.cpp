/*
 * Takes coins by distance instead of by collision. Start finds the score board and sound bank and
 * schedules InitiationCoins, which records the coins and their positions; until then the lists are
 * empty and Update has nothing to do. Every character's copy then shortens its own lists as coins
 * go.
 */
#include "game/duels/tall/CoinDestroy.h"

#include "engine/App.h"
#include "game/core/DuelScoreHook.h"
#include "game/core/InitializationObjects.h"
#include "game/core/RemoteCopy.h"
#include "game/core/SoundController2.h"
#include "game/duels/tall/CoinRotations.h"
#include "game/hub/ControllerPersFreeWalk.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

// SpawnWorld_TallPlatforms calls this every frame, so walkers that arrive late are covered; the
// check prevents a second component.
void CoinDestroy::AttachToWalkers(App& app) {
  for (ControllerPersFreeWalk* walker : app.scenes().FindObjectsOfType<ControllerPersFreeWalk>())
    if (!walker->GetComponent<CoinDestroy>()) walker->gameObject().AddComponent<CoinDestroy>();
}

void CoinDestroy::Start() {
  GameObject* duel = app().scenes().Find(kDuelRoot);
  if (!duel || !duel->activeInHierarchy()) {
    SetEnabled(false);
    return;
  }
  if (InitializationObjects* registry = InitializationObjects::Find(app())) {
    if (GameObject* board = registry->duelsInterface.Get())
      duelsInterface = board->GetComponent<DuelScoreHook>();
    soundController = registry->soundController2;
  }
  view = GetComponent<net::NetworkView>();
  mine = IsOwnCopy(gameObject());
  Invoke("InitiationCoins", kCollectAfterSeconds);
}

void CoinDestroy::InitiationCoins() {
  cr.clear();
  ojcts.clear();
  posi.clear();
  for (CoinRotations* coin : app().scenes().FindObjectsOfType<CoinRotations>()) {
    cr.push_back(&coin->gameObject());
    ojcts.push_back(&coin->gameObject());
    // Positions are recorded once, so a coin moved later would still be taken at its old place.
    posi.push_back(coin->transform().position());
  }
}

void CoinDestroy::Update() {
  const Vector3 here = transform().position();
  for (size_t i = 0; i < ojcts.size();) {
    GameObject* coin = ojcts[i].Get();
    // CoinRotations hides a distant coin's visual child, not the coin itself, so activeSelf is
    // false only for a coin switched off itself.
    const bool gone = !coin || !coin->activeSelf();
    if (!gone && Vector3::Distance(here, posi[i]) >= kTakeDistance) {
      ++i;
      continue;
    }
    // The index stays put after an erase: if entry 1 of three goes, the old entry 2 moves into its
    // slot and is tested next. Both lists must shrink together.
    ojcts.erase(ojcts.begin() + static_cast<long>(i));
    posi.erase(posi.begin() + static_cast<long>(i));
    if (gone) continue;  // another copy took it first
    coin->SetActive(false);
    if (!mine) continue;
    if (DuelScoreHook* duel = duelsInterface.Get()) duel->SetScore(1);
    if (SoundController2* bank = soundController.Get()) bank->SoundCoin();
  }
}

// The name must match the string Start passes to Invoke.
const OperationTable* CoinDestroy::Operations() const {
  static const OperationTable table{
      OperationTable::Op("InitiationCoins", &CoinDestroy::InitiationCoins),
  };
  return &table;
}

}  // namespace romp::game
