#include "game/hub/BonusChestOnetime.h"

#include "engine/App.h"
#include "game/core/InitializationObjects.h"
#include "game/core/ProfileKeys.h"
#include "game/hub/ChestOpening.h"
#include "present/anim/Animator.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

std::string BonusChestOnetime::StoredKey(const std::string& chestName) {
  return ProfileKeys::kChestKeyPrefix + chestName;
}

bool BonusChestOnetime::IsOpened() { return app().store().HasKey(StoredKey(chestName)); }

void BonusChestOnetime::Awake() {
  if (!chestAnim) chestAnim = gameObject().GetComponentInChildren<Animator>(true);
  if (!initializationObjects) initializationObjects = InitializationObjects::Find(app());
}

void BonusChestOnetime::OnEnable() {
  if (IsOpened()) ChestOpening::ShowOpen(gameObject(), chestAnim.Get());
}

void BonusChestOnetime::OpenChest() {
  // Opened before (on this device, in any run): it shows open and pays nothing. This also
  // covers a second contact in the step that opened it.
  if (IsOpened()) {
    ChestOpening::ShowOpen(gameObject(), chestAnim.Get());
    return;
  }
  if (WorldLabel* label = textInsideChest.Get()) label->SetText("+" + std::to_string(raward));
  ChestOpening::ShowOpen(gameObject(), chestAnim.Get());
  ChestOpening::Pay(app(), StoredKey(chestName), raward, initializationObjects.Get());
}

const OperationTable* BonusChestOnetime::Operations() const {
  using T = BonusChestOnetime;
  static const OperationTable table{
      OperationTable::Op("OpenChest", &T::OpenChest),
  };
  return &table;
}

}  // namespace romp::game
