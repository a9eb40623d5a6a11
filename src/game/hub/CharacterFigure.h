#pragma once

#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/core/WornItemsHook.h"
#include "game/hub/CharacterItems.h"

namespace romp {
class GameObject;
class MeshRenderer;
}  // namespace romp

namespace romp::game {

// A character's figure of primitives in the look of its number (proportions, colours, face,
// details), with the three item anchors and every item of each slot, hidden until worn. It
// sits on the object the figure hangs from. The torso ("Torso") and the anchors ("HeadPoint",
// "FacePoint", "BackPoint") are built once and moved when the character changes; the rest
// lives in the child "Look", rebuilt then.
class CharacterFigure : public WornItemsHook {
 public:
  // Builds character n's figure under `parent` (feet at its origin, facing +z).
  static CharacterFigure* Build(GameObject& parent, int n);

  // Shows character n (a number outside the table shows character 0); the worn items stay.
  void SetCharacter(int n);
  // Wears the items by their stored numbers: 0 = nothing, k = item k - 1 of the slot. A
  // number past the slot's items shows nothing there.
  void ApplyItems(int head, int face, int back) override;

  int character() const { return character_; }
  int worn(ItemSlot slot) const { return worn_[static_cast<size_t>(slot)]; }
  MeshRenderer* torso() const { return torso_.Get(); }
  GameObject* anchor(ItemSlot slot) const { return anchors_[static_cast<size_t>(slot)].Get(); }
  GameObject* item(ItemSlot slot, int index) const;
  const std::vector<ObjectRef<GameObject>>& items(ItemSlot slot) const {
    return items_[static_cast<size_t>(slot)];
  }

 private:
  void BuildStable();
  void Restyle();
  void ShowWorn();

  int character_ = 0;
  std::array<int, kItemSlotCount> worn_{};
  ObjectRef<GameObject> look_;
  ObjectRef<MeshRenderer> torso_;
  std::array<ObjectRef<GameObject>, kItemSlotCount> anchors_;
  std::array<std::vector<ObjectRef<GameObject>>, kItemSlotCount> items_;
};

// Finds the figure in `model`'s tree (inactive parts too) and wears the items there; a model
// without a figure is left as it is.
void ApplyItems(GameObject& model, int head, int face, int back);

}  // namespace romp::game
