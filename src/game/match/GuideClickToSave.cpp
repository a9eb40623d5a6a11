/*
 * Shows the save guide and triggers the flag reward beside it, until the count kept in the profile
 * reaches its limit.
 */
#include "game/match/GuideClickToSave.h"

#include "engine/App.h"
#include "game/core/FlagPanelHook.h"
#include "game/core/ProfileKeys.h"

namespace romp::game {

const OperationTable* GuideClickToSave::Operations() const {
  static const OperationTable table{
      OperationTable::Op("OnStartGuideSave", &GuideClickToSave::OnStartGuideSave),
      OperationTable::Op("CloseGuideSave", &GuideClickToSave::CloseGuideSave),
  };
  return &table;
}

void GuideClickToSave::Start() { changeSpawn = GetComponent<FlagPanelHook>(); }

void GuideClickToSave::OnStartGuideSave() {
  ProfileStore& store = app().store();
  const int shown = store.GetInt(ProfileKeys::kGuideClickToSave);
  // Stored counts 0, 1 and 2 pass; from 3 on there is neither panel nor reward.
  if (shown >= kMaxShowings) return;
  if (FlagPanelHook* spawn = changeSpawn.Get()) {
    spawn->stay = true;  // so the reward adds flags instead of dropping one
    spawn->ClickToReward();
  }
  if (GameObject* panel = guideSavePanel.Get()) panel->SetActive(true);
  // The showing is counted even when the hook or the panel is absent, and flushed at once so a
  // restart does not repeat it.
  store.SetInt(ProfileKeys::kGuideClickToSave, shown + 1);
  store.Flush();
}

void GuideClickToSave::CloseGuideSave() {
  if (GameObject* panel = guideSavePanel.Get()) panel->SetActive(false);
}

}  // namespace romp::game
