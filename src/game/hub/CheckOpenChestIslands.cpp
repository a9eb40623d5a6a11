/*
 * Runs the chest view of the islands while its object is active. Enabling it shows the exit button
 * and, if the profile already has the chest's key, the chest as open. The button's operation and
 * Escape share one way out, which hides the object and resets the player's own character.
 */
#include "game/hub/CheckOpenChestIslands.h"

#include "engine/App.h"
#include "engine/Input.h"
#include "game/core/ProfileKeys.h"
#include "game/core/RemoteCopy.h"
#include "game/hub/ChestOpening.h"
#include "game/hub/TriggerControllerInPers.h"
#include "present/anim/Animator.h"

namespace romp::game {

void CheckOpenChestIslands::OnEnable() {
  if (buttonX) buttonX->SetActive(true);
  // Only the presence of the key counts, not its value.
  if (!app().store().HasKey(ProfileKeys::kIslandChest)) return;
  if (Animator* animator = chest.Get()) ChestOpening::ShowOpen(animator->gameObject(), animator);
}

void CheckOpenChestIslands::OnDisable() {
  if (buttonX) buttonX->SetActive(false);
}

void CheckOpenChestIslands::Update() {
  // The exit button's key on a desktop.
  if (app().input().GetKeyDown(KeyCode::Escape)) CloseIslandsObj();
}

void CheckOpenChestIslands::CloseIslandsObj() {
  gameObject().SetActive(false);
  // Other players' copies carry the trigger component too; only our own character goes back.
  for (TriggerControllerInPers* triggers :
       app().scenes().FindObjectsOfType<TriggerControllerInPers>()) {
    if (!IsOwnCopy(triggers->gameObject())) continue;
    triggers->ResetPos();
    // One own copy is enough, so the search ends at the first; if none is found, only the hiding
    // takes effect.
    return;
  }
}

const OperationTable* CheckOpenChestIslands::Operations() const {
  using T = CheckOpenChestIslands;
  static const OperationTable table{
      OperationTable::Op("CloseIslandsObj", &T::CloseIslandsObj),
  };
  return &table;
}

}  // namespace romp::game
