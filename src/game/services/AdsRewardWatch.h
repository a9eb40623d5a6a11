#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace romp {
class GameObject;
class Text;
}  // namespace romp

namespace romp::game {

class FlagPanelHook;
class PokazInicializationScreept;

// The advert-for-coins button: pressing it pays 150 coins (or, on the race level, checkpoint
// flags) and then shows the run's interstitial when one is loaded. The reward never depends
// on the advert showing. Only players old enough for personalised adverts see the button, and
// only while an advert is ready.
class AdsRewardWatch : public Component {
 public:
  static constexpr int kRewardCoins = 150;
  static constexpr float kCheckSeconds = 5;
  static constexpr float kAfterRewardSeconds = 50;

  ObjectRef<GameObject> buttonAdView;
  ObjectRef<PokazInicializationScreept> adIni;  // found on demand
  float timeToOpenButton = kCheckSeconds;
  ObjectRef<Text> coinText;
  bool inFull = false;  // race level: the reward is checkpoint flags
  bool canShowRewardAds = false;
  ObjectRef<FlagPanelHook> changeSpawn;  // the race level's flag panel; found on demand

  void WatchRewardAds();
  void Plus100();
  void RewardFlag();
  bool CheckAdIniAdsLoad();

  void OnEnable() override;
  void Update() override;
  const OperationTable* Operations() const override;

 private:
  PokazInicializationScreept* AdIni();
};

}  // namespace romp::game
