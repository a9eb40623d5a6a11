#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/core/ProfileKeys.h"

namespace romp {
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace romp

namespace romp::game {

// An item stand: locked behind its door until the profile's progress counter `prefsKeyPos`
// reaches `requiredCheckpoint`, then it puts its item on the slot `itemWear` (0 head, 1 face,
// 2 back) or takes the slot's item off. The choice is stored under the slot's key and
// published as the player property of the same name (0 = nothing, k = item k - 1).
class SetItemInMenu : public Component {
 public:
  ObjectRef<Transform> pers;            // the local player's character
  ObjectRef<GameObject> dveri;          // the closed door, hidden once unlocked
  ObjectRef<Text> procents1;            // optional
  ObjectRef<RectTransform> skale;       // optional progress bar: 2 × percent wide, 25 high
  ObjectRef<GameObject> buttonsObject;  // put on / take off, shown once unlocked
  ObjectRef<GameObject> textObject;     // the locked explanation, hidden once unlocked
  int requiredCheckpoint = ProfileKeys::kSetItemRequiredDefault;
  int itemWear = 0;
  int currentItem = 0;
  std::string prefsKeyPos;

  // The profile key and player property of a slot; null for a slot that does not exist.
  static const char* SlotKey(int slot);
  // The percentage the stand shows for a progress value: 0 … 100, 0 when nothing is required.
  static int Percent(int progress, int required);
  static bool Unlocked(int progress, int required) { return progress >= required; }

  void AddPers(Transform* t);
  void ButtonSetItem();
  void ButtonCloseItem();

  void OnEnable() override;
  const OperationTable* Operations() const override;

 private:
  void Wear(int value);
};

}  // namespace romp::game
