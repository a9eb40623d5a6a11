/*
 * Builds the hats, face pieces and back pieces as groups of primitives under an anchor. BuildItem
 * makes a named child, lets the builder for its slot add the meshes, and returns the group
 * switched off. Coordinates are relative to the anchor, so CharacterFigure can fit an item to
 * another body by moving and scaling the anchor alone. Names and shapes are chosen by the same
 * slot and index, so the table and the branches must keep the same order.
 */
#include "game/hub/CharacterItems.h"

#include "engine/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/hub/ModelParts.h"

namespace romp::game {

namespace {

using parts::Child;
using parts::Mesh;

constexpr Color kDark{0.15f, 0.15f, 0.2f, 1};
constexpr Color kGold{1, 0.84f, 0.2f, 1};
constexpr Color kRed{0.9f, 0.2f, 0.2f, 1};
constexpr Color kBrown{0.45f, 0.3f, 0.15f, 1};
constexpr Color kFeather{0.95f, 0.95f, 1, 0.9f};

// Rows follow ItemSlot and columns the item index. Adding an item also means a new branch in its
// builder and a higher count in kItemsPerSlot.
constexpr std::array<std::array<const char*, 3>, kItemSlotCount> kNames{{
    {"Hat", "Cap", "Crown"},
    {"Glasses", "Mask", "Moustache"},
    {"Backpack", "Wings", "Cape"},
}};

void Turn(MeshRenderer* mesh, Vector3 euler) {
  mesh->gameObject().transform().SetLocalRotation(Quaternion::Euler(euler));
}

// Sizes are for a head of radius 0.21 and the plain torso; the anchor's scale adapts them.
void Head(GameObject& item, int index) {
  if (index == 0) {  // a top hat
    Mesh(item, "Brim", PrimitiveType::Cylinder, kDark, {0, -0.02f, 0}, {0.42f, 0.015f, 0.42f});
    Mesh(item, "Top", PrimitiveType::Cylinder, kDark, {0, 0.1f, 0}, {0.28f, 0.12f, 0.28f});
    // Slightly wider than the crown of the hat, 0.285 against 0.28, so the red shows around it
    // instead of being buried inside.
    Mesh(item, "Band", PrimitiveType::Cylinder, kRed, {0, 0.01f, 0}, {0.285f, 0.02f, 0.285f});
  } else if (index == 1) {  // a cap with its visor forward
    // The plain head is 0.42 across, so a dome 0.45 wide, sunk 0.05 below the top, closes around
    // it.
    Mesh(item, "Dome", PrimitiveType::Sphere, kRed, {0, -0.05f, 0}, {0.45f, 0.24f, 0.45f});
    Mesh(item, "Visor", PrimitiveType::Box, kRed, {0, -0.06f, 0.2f}, {0.3f, 0.02f, 0.18f});
  } else {  // a crown of four points
    Mesh(item, "Band", PrimitiveType::Cylinder, kGold, {0, 0.01f, 0}, {0.3f, 0.05f, 0.3f});
    for (int i = 0; i < 4; ++i) {
      // Even i lies on the z axis and odd i on the x axis. In (x, z) the points fall at (0, 0.12),
      // (0.12, 0), (0, -0.12) and (-0.12, 0) for i = 0 to 3.
      const float x = (i % 2 ? 0.12f : 0) * (i == 1 ? 1 : -1);
      const float z = (i % 2 ? 0 : 0.12f) * (i == 0 ? 1 : -1);
      Mesh(item, "Point", PrimitiveType::Sphere, kGold, {x, 0.09f, z}, {0.06f, 0.08f, 0.06f});
    }
  }
}

void Face(GameObject& item, int index) {
  if (index == 0) {  // round glasses over the eyes
    // A cylinder stands along y, so the quarter turn about x makes its round end face forward. The
    // lenses' inner edges are at 0.085 - 0.06 = 0.025 from the middle, a gap of 0.05 that the 0.06
    // bridge closes.
    for (float side : {-1.0f, 1.0f})
      Mesh(item, "Lens", PrimitiveType::Cylinder, kDark, {side * 0.085f, 0.02f, 0.02f},
           {0.12f, 0.01f, 0.12f})
          ->gameObject()
          .transform()
          .SetLocalRotation(Quaternion::Euler(90, 0, 0));
    Mesh(item, "Bridge", PrimitiveType::Box, kDark, {0, 0.03f, 0.03f}, {0.06f, 0.015f, 0.015f});
  } else if (index == 1) {  // a band round the head across the eyes
    // The anchor is on the face, so going back by the head radius of 0.21 centres the band inside
    // the head. At 0.45 wide it stands out 0.015 beyond the head's widest part.
    Mesh(item, "Band", PrimitiveType::Sphere, {0.15f, 0.2f, 0.45f, 1}, {0, 0.02f, -0.21f},
         {0.45f, 0.1f, 0.45f});
  } else {  // a moustache under the nose
    for (float side : {-1.0f, 1.0f})
      Turn(Mesh(item, "Whisker", PrimitiveType::Sphere, kBrown, {side * 0.045f, -0.05f, 0},
                {0.1f, 0.035f, 0.04f}),
           {0, 0, -side * 15});
  }
}

void Back(GameObject& item, int index) {
  if (index == 0) {  // a backpack
    // Centred 0.08 behind the anchor and 0.17 deep, the pack reaches 0.005 into the back, so no
    // gap shows.
    Mesh(item, "Pack", PrimitiveType::Box, kBrown, {0, 0, -0.08f}, {0.34f, 0.38f, 0.17f});
    Mesh(item, "Pocket", PrimitiveType::Box, {0.55f, 0.4f, 0.2f, 1}, {0, -0.08f, -0.17f},
         {0.24f, 0.14f, 0.04f});
  } else if (index == 1) {  // two wings
    // Position, yaw and roll all take the sign of side, which makes the wings mirror images.
    for (float side : {-1.0f, 1.0f})
      Turn(Mesh(item, "Wing", PrimitiveType::Box, kFeather, {side * 0.22f, 0.1f, -0.05f},
                {0.42f, 0.2f, 0.02f}),
           {0, side * 20, side * 25});
  } else {  // a cape from the shoulders
    Turn(Mesh(item, "Cloth", PrimitiveType::Box, kRed, {0, 0.02f, -0.03f}, {0.5f, 0.62f, 0.025f}),
         {-8, 0, 0});
  }
}

}  // namespace

const char* ItemName(ItemSlot slot, int index) {
  // Neither number is checked, so the slot and index must lie inside the table. BuildItem calls
  // this first and has the same precondition.
  return kNames[static_cast<size_t>(slot)][static_cast<size_t>(index)];
}

GameObject* BuildItem(GameObject& anchor, ItemSlot slot, int index) {
  GameObject* item = Child(anchor, ItemName(slot, index));
  switch (slot) {
    case ItemSlot::Head:
      Head(*item, index);
      break;
    case ItemSlot::Face:
      Face(*item, index);
      break;
    case ItemSlot::Back:
      Back(*item, index);
      break;
  }
  item->SetActive(false);
  return item;
}

}  // namespace romp::game
