#include "game/levels/ChangeSpawn.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/math/Color.h"
#include "game/match/GuideClickToSave.h"
#include "game/match/ProgressBar.h"
#include "game/services/AdsRewardWatch.h"
#include "physics/PhysicsWorld.h"
#include "present/ui/Button.h"
#include "present/ui/Graphic.h"
#include "present/ui/Text.h"

namespace romp::game {

const OperationTable* ChangeSpawn::Operations() const {
  static const OperationTable table{
      OperationTable::Op("CheckInRun", &ChangeSpawn::CheckInRun),
      OperationTable::Op("CheckInStay", &ChangeSpawn::CheckInStay),
      OperationTable::Op("OnClickButtonSpawn", &ChangeSpawn::OnClickButtonSpawn),
      OperationTable::Op("ClickToReward", &ChangeSpawn::ClickToReward),
      OperationTable::Op("OpenPanel", &ChangeSpawn::OpenPanel),
      OperationTable::Op("ChangePos", &ChangeSpawn::ChangePos),
      OperationTable::Op("ClosePanel", &ChangeSpawn::ClosePanel),
      OperationTable::Op("ChangeColourButtonFlag", &ChangeSpawn::ChangeColourButtonFlag),
  };
  return &table;
}

void ChangeSpawn::Awake() {
  if (!progressBar) progressBar = GetComponent<ProgressBar>();
  if (!guideClick) guideClick = GetComponent<GuideClickToSave>();
  if (!adsReward) adsReward = GetComponent<AdsRewardWatch>();
}

void ChangeSpawn::Update() {
  // Running out of flags: the advert offer may have loaded since the run started. While the
  // runner waits the waiting offer is shown instead, so the re-check waits for the run.
  if (!checkAdInUpdate || stay || currentNumberOfFlag > 0) return;
  timer1 -= app().time().deltaTime();
  if (timer1 < 0) {
    CheckInRun();
    timer1 = kRecheckSeconds;
  }
}

bool ChangeSpawn::AdvertLoaded() {
  AdsRewardWatch* ads = adsReward.Get();
  return ads && ads->CheckAdIniAdsLoad();
}

void ChangeSpawn::CheckInRun() {
  if (GameObject* b = buttonAds.Get()) b->SetActive(false);
  ChangeColourButtonFlag();
  ShowStock();
  stay = false;
  if (GameObject* b = buttonAdsRun.Get()) b->SetActive(currentNumberOfFlag <= 0 && AdvertLoaded());
}

void ChangeSpawn::CheckInStay() {
  if (GameObject* b = buttonAds.Get()) b->SetActive(AdvertLoaded());
  if (GameObject* b = buttonAdsRun.Get()) b->SetActive(false);
  ShowStock();
  stay = true;
  // A flag is dropped where the runner runs, never where it waits.
  ColourButtonFlag(false);
}

void ChangeSpawn::ShowStock() {
  if (Text* text = flagText.Get()) text->SetText(std::to_string(currentNumberOfFlag));
}

void ChangeSpawn::ChangeColourButtonFlag() { ColourButtonFlag(currentNumberOfFlag > 0); }

void ChangeSpawn::ColourButtonFlag(bool stocked) {
  Button* button = buttonFlag.Get();
  if (!button) return;
  button->SetInteractable(stocked);
  const float c = idDarkColourButtonFlag ? 0.18f : 1.0f;
  const float a =
      stocked ? (idDarkColourButtonFlag ? 0.72f : 0.55f) : (idDarkColourButtonFlag ? 0.47f : 0.35f);
  for (size_t i = 0; i < 2; ++i)
    if (GameObject* child = button->gameObject().GetChild(i))
      if (auto* graphic = child->GetComponent<Graphic>()) graphic->SetColor({c, c, c, a});
}

void ChangeSpawn::OnClickButtonSpawn() {
  if (GameObject* runner = currentNumberOfFlag > 0 ? pers.Get() : nullptr) {
    RaycastHit hit;
    Vector3 from = runner->transform().position() + Vector3{0, kRayRise, 0};
    PhysicsWorld& world = PhysicsWorld::Of(app());
    world.SyncTransforms();
    // Over a gap deeper than the ray nothing is dropped and the stock stays.
    if (world.Raycast(from, Vector3::Down(), hit, kGroundRayLength, mask)) {
      // A dropped flag is this player's own respawn point: a local copy, not a networked one.
      app().Instantiate(flagObj, hit.point);
      currentNumberOfFlag = std::max(0, currentNumberOfFlag - 1);
    }
  }
  ChangeColourButtonFlag();
  if (GuideClickToSave* guide = guideClick.Get()) guide->CloseGuideSave();
}

void ChangeSpawn::ClickToReward() {
  if (stay) {
    currentNumberOfFlag += kRewardFlagsWaiting;
  } else {
    // While running the reward is the flag dropped at once: it joins the stock first, so the
    // drop takes it and not one of the player's own (an empty stock stays empty), and over a
    // gap it stays in the stock.
    currentNumberOfFlag += 1;
    OnClickButtonSpawn();
  }
  if (GameObject* b = buttonAds.Get()) b->SetActive(false);
  if (GameObject* b = buttonAdsRun.Get()) b->SetActive(false);
  ShowStock();
}

void ChangeSpawn::OpenPanel() {
  // The stored furthest checkpoint is kept to the checkpoints this course has.
  maxSpawn = std::max(0, app().store().GetInt(PREFSSKALENAME));
  if (ProgressBar* bar = progressBar.Get()) {
    if (GameObject* flags = bar->flagsParent.Get(); flags && flags->childCount() > 0)
      maxSpawn = std::min(maxSpawn, static_cast<int>(flags->childCount()) - 1);
    currentSpawn = std::clamp(bar->currentFlag, 0, maxSpawn);
  }
  if (GameObject* panel = panelSpawn.Get()) panel->SetActive(true);
  if (Text* text = spawnNumberText.Get()) text->SetText(std::to_string(currentSpawn));
}

void ChangeSpawn::ChangePos(int change) {
  if (change == -1 || change == 1) currentSpawn = std::clamp(currentSpawn + change, 0, maxSpawn);
  if (Text* text = spawnNumberText.Get()) text->SetText(std::to_string(currentSpawn));
  if (ProgressBar* bar = progressBar.Get()) bar->PersToNewPos(pers.Get(), currentSpawn);
}

void ChangeSpawn::ClosePanel() {
  if (GameObject* panel = panelSpawn.Get()) panel->SetActive(false);
}

}  // namespace romp::game
