#include "game/levels/ChangeSpawn.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/math/Color.h"
#include "game/match/GuideClickToSave.h"
#include "game/match/ProgressBar.h"
#include "physics/PhysicsWorld.h"
#include "present/ui/Button.h"
#include "present/ui/Graphic.h"
#include "present/ui/Text.h"

namespace romp::game {

const OperationTable* ChangeSpawn::Operations() const {
  static const OperationTable table{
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
}

void ChangeSpawn::ShowStock() {
  if (Text* text = flagText.Get()) text->SetText(std::to_string(currentNumberOfFlag));
}

void ChangeSpawn::ChangeColourButtonFlag() {
  Button* button = buttonFlag.Get();
  if (!button) return;
  const bool stocked = currentNumberOfFlag > 0;
  button->SetInteractable(stocked);
  const float c = idDarkColourButtonFlag ? 0.18f : 1.0f;
  const float a =
      stocked ? (idDarkColourButtonFlag ? 0.72f : 0.55f) : (idDarkColourButtonFlag ? 0.47f : 0.35f);
  for (size_t i = 0; i < 2; ++i)
    if (GameObject* child = button->gameObject().GetChild(i))
      if (auto* graphic = child->GetComponent<Graphic>()) graphic->SetColor({c, c, c, a});
}

void ChangeSpawn::OnClickButtonSpawn() {
  if (GameObject* runner = pers.Get()) {
    RaycastHit hit;
    Vector3 from = runner->transform().position() + Vector3{0, 0.2f, 0};
    PhysicsWorld& world = PhysicsWorld::Of(app());
    world.SyncTransforms();
    // Over a gap deeper than the ray nothing is dropped and the stock stays.
    if (world.Raycast(from, Vector3::Down(), hit, kGroundRayLength, mask)) {
      app().Instantiate(flagObj, hit.point);
      currentNumberOfFlag = std::max(0, currentNumberOfFlag - 1);
    }
  }
  ChangeColourButtonFlag();
  if (GuideClickToSave* guide = guideClick.Get()) guide->CloseGuideSave();
}

void ChangeSpawn::ClickToReward() {
  if (stay) {
    currentNumberOfFlag += 2;
  } else {
    OnClickButtonSpawn();
    currentNumberOfFlag += 1;
    ChangeColourButtonFlag();
  }
  if (GameObject* b = buttonAds.Get()) b->SetActive(false);
  if (GameObject* b = buttonAdsRun.Get()) b->SetActive(false);
  ShowStock();
}

void ChangeSpawn::OpenPanel() {
  maxSpawn = app().store().GetInt(PREFSSKALENAME);
  if (ProgressBar* bar = progressBar.Get()) currentSpawn = bar->currentFlag;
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
