/*
 * Pays the player for pressing the advert button, then asks for the advert. Update polls whether
 * an advert is loaded and shows or hides the button to match, while WatchRewardAds pays in coins
 * or, with inFull set, through the flag panel. The advert object and the flag panel are looked up
 * on first need and remembered.
 */
#include "game/services/AdsRewardWatch.h"

#include <string>

#include "engine/App.h"
#include "game/core/FlagPanelHook.h"
#include "game/core/Wallet.h"
#include "game/services/AdvertSettings.h"
#include "game/services/PokazInicializationScreept.h"
#include "present/ui/Text.h"

namespace romp::game {

const OperationTable* AdsRewardWatch::Operations() const {
  static const OperationTable table{
      OperationTable::Op("WatchRewardAds", &AdsRewardWatch::WatchRewardAds),
      OperationTable::Op("Plus100", &AdsRewardWatch::Plus100),
      OperationTable::Op("RewardFlag", &AdsRewardWatch::RewardFlag),
  };
  return &table;
}

// The permission is read only here, so a change to the stored age takes effect the next time the
// component is enabled.
void AdsRewardWatch::OnEnable() {
  canShowRewardAds = AdvertSettings::PersonalisedAllowed(app().store());
}

PokazInicializationScreept* AdsRewardWatch::AdIni() {
  if (!adIni) adIni = PokazInicializationScreept::Find(app());
  return adIni.Get();
}

// The timer starts at 5 seconds; if the advert object is still unknown then, that check only finds
// it and the button is first set about 5 seconds later.
void AdsRewardWatch::Update() {
  if (inFull || !canShowRewardAds) return;
  timeToOpenButton -= app().time().deltaTime();
  if (timeToOpenButton >= 0) return;
  timeToOpenButton = kCheckSeconds;
  if (!adIni) {
    // Looked up now, shown or hidden at the next check.
    adIni = PokazInicializationScreept::Find(app());
    return;
  }
  if (GameObject* button = buttonAdView.Get()) button->SetActive(adIni->AdLoadedState());
}

void AdsRewardWatch::WatchRewardAds() {
  if (inFull) {
    RewardFlag();
  } else {
    Plus100();
    if (GameObject* button = buttonAdView.Get()) button->SetActive(false);
    // Pushes the next check back to 50 seconds, so the button just hidden stays hidden even if
    // another advert is ready sooner.
    timeToOpenButton = kAfterRewardSeconds;
  }
  if (PokazInicializationScreept* ads = AdIni()) ads->ZapuskRewardAds();
}

// Adds kRewardCoins, which is 150, and shows the balance read back from the wallet.
void AdsRewardWatch::Plus100() {
  // Paid coins reach the disk at once: quitting from the advert must not lose them.
  Wallet::Add(app(), kRewardCoins);
  if (Text* label = coinText.Get()) label->SetText(std::to_string(Wallet::Balance(app())));
}

void AdsRewardWatch::RewardFlag() {
  if (!changeSpawn) changeSpawn = app().scenes().FindObjectOfType<FlagPanelHook>();
  if (FlagPanelHook* spawn = changeSpawn.Get()) {
    spawn->ClickToReward();
  } else {
    app().log().Warning("AdsRewardWatch: no flag panel in the scene for the race reward");
  }
}

bool AdsRewardWatch::CheckAdIniAdsLoad() {
  if (!canShowRewardAds) return false;
  PokazInicializationScreept* ads = AdIni();
  return ads && ads->AdLoadedState();
}

}  // namespace romp::game
