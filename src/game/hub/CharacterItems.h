#pragma once

#include <array>

namespace romp {
class GameObject;
}

namespace romp::game {

// The wearable items of the three slots, in the order the stands and the stored numbers use
// ("HeroHeadItem" k = item k - 1 of the head list, and so on).
enum class ItemSlot { Head = 0, Face = 1, Back = 2 };
inline constexpr int kItemSlotCount = 3;
inline constexpr std::array<int, kItemSlotCount> kItemsPerSlot{3, 3, 3};

// Builds item `index` of `slot` around its anchor (the anchor's origin is the surface point,
// +y up, +z the way the character faces) and returns it, hidden until worn.
GameObject* BuildItem(GameObject& anchor, ItemSlot slot, int index);
// The item's object name ("Hat", "Glasses", "Cape", ...).
const char* ItemName(ItemSlot slot, int index);

}  // namespace romp::game
