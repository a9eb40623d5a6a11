#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/core/FlagPanelHook.h"

namespace romp {
class Button;
class GameObject;
class Text;
}  // namespace romp

namespace romp::game {

class AdsRewardWatch;
class GuideClickToSave;
class ProgressBar;

// The flag panel of the long race course: the player carries a stock of flags and may drop
// one at the runner's feet as an extra respawn point, and may move the runner back to any
// checkpoint reached before. More flags come from rewarded adverts and from the save guide.
// The player states tell it when the runner waits to respawn (`CheckInStay`) and when it runs
// (`CheckInRun`).
//
// Transform fields hold the object whose transform they mean.
class ChangeSpawn : public FlagPanelHook {
 public:
  static constexpr float kGroundRayLength = 5;
  static constexpr float kRayRise = 0.2f;  // the ray starts a little above the runner's feet
  static constexpr int kRewardFlagsWaiting = 2;
  static constexpr float kFirstRecheckSeconds = 3;
  static constexpr float kRecheckSeconds = 10;

  ObjectRef<GameObject> panelSpawn;    // the checkpoint choice panel
  ObjectRef<ProgressBar> progressBar;  // the same object's when left empty
  ObjectRef<Text> spawnNumberText;     // the checkpoint index shown in the panel
  int maxSpawn = 0;
  int currentSpawn = 0;
  ObjectRef<GameObject> pers;              // the local runner
  std::string flagObj;                     // template of a dropped flag (a "Respawn" trigger)
  int mask = 1;                            // ground layers: "Default"
  int currentNumberOfFlag = 1;             // flags in stock
  ObjectRef<Button> buttonFlag;            // drops a flag; child 0 its image, child 1 its text
  ObjectRef<Text> flagText;                // shows the stock
  ObjectRef<GameObject> buttonAdsRun;      // advert offer while running with no flags
  ObjectRef<GameObject> buttonAds;         // advert offer while waiting to respawn
  ObjectRef<AdsRewardWatch> adsReward;     // the same object's when left empty
  ObjectRef<GuideClickToSave> guideClick;  // the same object's when left empty
  std::string PREFSSKALENAME = "scalePosBet";
  bool idDarkColourButtonFlag = true;
  bool checkAdInUpdate = false;         // re-check the advert offer while running out of flags
  float timer1 = kFirstRecheckSeconds;  // seconds to the next re-check

  void CheckInRun() override;
  void CheckInStay() override;
  void OnClickButtonSpawn();
  void ClickToReward() override;
  void OpenPanel();
  void ChangePos(int change);
  void ClosePanel();
  void ChangeColourButtonFlag();

  void Awake() override;
  void Update() override;
  const OperationTable* Operations() const override;

 private:
  void ShowStock();
  bool AdvertLoaded();
  void ColourButtonFlag(bool stocked);
};

}  // namespace romp::game
