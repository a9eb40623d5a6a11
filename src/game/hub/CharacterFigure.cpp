/*
 * Assembles a character from primitives and keeps its worn items across a change of character.
 * Build clamps the number, creates the lasting torso, anchors and items, then lets Restyle fit
 * them to the layout and fill a new "Look" child. SetCharacter swaps that child and runs Restyle
 * again. Items hang from the anchors and not from "Look", so they move and scale with the new body
 * while their visibility stays untouched.
 */
#include "game/hub/CharacterFigure.h"

#include <utility>

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "game/hub/CharacterFace.h"
#include "game/hub/CharacterLayout.h"
#include "game/hub/CharacterLooks.h"
#include "game/hub/ModelParts.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {

namespace {

using parts::Child;
using parts::Mesh;

void Turn(MeshRenderer* mesh, Vector3 euler) {
  mesh->gameObject().transform().SetLocalRotation(Quaternion::Euler(euler));
}

// The parts rebuilt with the look; the torso is restyled in place (see `Restyle`).
void Limbs(GameObject& o, const CharacterLook& s, const CharacterLayout& l) {
  // A capsule's radius is 0.5, so half the z scale is the torso's real half depth. For the plain
  // torso that is 0.25; the belly's centre sits at 0.175 with a half depth of 0.175, so it reaches
  // 0.35 and bulges 0.1 out of the front.
  const float halfDepth = 0.5f * l.torsoScale.z;
  Mesh(o, "Belly", PrimitiveType::Sphere, s.belly, {0, 0.9f * l.torsoCentre.y, 0.7f * halfDepth},
       {0.65f * l.torsoScale.x, 1.05f * l.torsoScale.y, 0.7f * l.torsoScale.z});
  // The sphere primitive has radius 0.5, hence a scale of twice the wanted radius.
  Mesh(o, "Head", PrimitiveType::Sphere, s.body, l.headCentre, Vector3{2, 2, 2} * l.headRadius);
  const float halfWidth = 0.5f * l.torsoScale.x;
  for (float side : {-1.0f, 1.0f}) {
    Turn(Mesh(o, side < 0 ? "ArmL" : "ArmR", PrimitiveType::Capsule, s.limbs,
              {side * (halfWidth + 0.03f), 1.1f * l.torsoCentre.y, 0},
              {0.1f, 0.45f * l.torsoScale.y, 0.1f}),
         {0, 0, side * 15});
    // A box 0.1 high centred at 0.05 puts the soles at y = 0, the figure's origin, whatever the
    // character's height.
    Mesh(o, side < 0 ? "FootL" : "FootR", PrimitiveType::Box, s.limbs,
         {side * 0.45f * halfWidth, 0.05f, 0.05f}, {0.16f, 0.1f, 0.26f});
  }
  if (s.tail)
    Turn(Mesh(o, "Tail", PrimitiveType::Capsule, s.limbs,
              {0, 0.5f * l.torsoCentre.y, -halfDepth - 0.04f}, {0.08f, 0.1f, 0.08f}),
         {-60, 0, 0});
}

void Place(GameObject& o, Vector3 at, float scale) {
  o.transform().SetLocalPosition(at);
  o.transform().SetLocalScale({scale, scale, scale});
}

}  // namespace

CharacterFigure* CharacterFigure::Build(GameObject& parent, int n) {
  auto* figure = parent.AddComponent<CharacterFigure>();
  figure->character_ = n >= 0 && n < kCharacterCount ? n : 0;
  // Must come before Restyle, which skips a missing torso or anchor: in the other order both would
  // keep their unplaced, unscaled state.
  figure->BuildStable();
  figure->Restyle();
  return figure;
}

// The torso and the item anchors stay for the figure's life, so whoever holds the body mesh
// or an item (the level skin) keeps a live handle when the character changes.
void CharacterFigure::BuildStable() {
  // White, zero position and unit scale are only placeholders; Restyle sets all three from the
  // look.
  torso_ = Mesh(gameObject(), "Torso", PrimitiveType::Capsule, Color::White(), {}, {1, 1, 1});
  // Listed in ItemSlot order, because the slot number picks the name here and the item list below.
  constexpr const char* kAnchors[] = {"HeadPoint", "FacePoint", "BackPoint"};
  for (int slot = 0; slot < kItemSlotCount; ++slot) {
    GameObject* anchor = Child(gameObject(), kAnchors[slot]);
    anchors_[static_cast<size_t>(slot)] = anchor;
    auto& items = items_[static_cast<size_t>(slot)];
    for (int i = 0; i < kItemsPerSlot[static_cast<size_t>(slot)]; ++i)
      items.emplace_back(BuildItem(*anchor, ItemSlot(slot), i));
  }
}

void CharacterFigure::Restyle() {
  const CharacterLook& style = CharacterLookOf(character_);
  const CharacterLayout layout = LayoutOf(style);
  if (MeshRenderer* torso = torso_.Get()) {
    torso->gameObject().transform().SetLocalPosition(layout.torsoCentre);
    torso->gameObject().transform().SetLocalScale(layout.torsoScale);
    torso->SetMaterial(CharacterBodyMaterial(character_));
  }
  // Also in ItemSlot order. Hats and face items share the head's scale, while back items use the
  // mean of height and girth, so a body of 1.2 by 0.8 wears them at 1.0.
  const std::array<std::pair<Vector3, float>, kItemSlotCount> points{{
      {layout.headPoint, layout.headScale},
      {layout.facePoint, layout.headScale},
      {layout.backPoint, layout.backScale},
  }};
  for (size_t slot = 0; slot < points.size(); ++slot)
    if (GameObject* anchor = anchors_[slot].Get())
      Place(*anchor, points[slot].first, points[slot].second);
  GameObject* look = Child(gameObject(), "Look");
  look_ = look;
  Limbs(*look, style, layout);
  BuildFace(*look, style, layout);
}

void CharacterFigure::SetCharacter(int n) {
  // Normalised before the comparison, so an unknown number on a figure already showing character 0
  // rebuilds nothing.
  if (n < 0 || n >= kCharacterCount) n = 0;
  if (n == character_) return;
  character_ = n;
  // Hidden at once, gone at the end of the frame: the new look is the only one drawn.
  if (GameObject* old = look_.Get()) {
    old->SetActive(false);
    app().Destroy(old);
  }
  Restyle();
}

void CharacterFigure::ApplyItems(int head, int face, int back) {
  // Kept exactly as given, so worn() can report a number that has no item behind it.
  worn_ = {head, face, back};
  ShowWorn();
}

GameObject* CharacterFigure::item(ItemSlot slot, int index) const {
  const auto& items = items_[static_cast<size_t>(slot)];
  if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  return items[static_cast<size_t>(index)].Get();
}

// Stored numbers are one higher than list indexes. A worn value of 2 activates index 1 and hides
// the rest; 0, or 4 in a slot of three, matches no index and hides them all.
void CharacterFigure::ShowWorn() {
  for (int slot = 0; slot < kItemSlotCount; ++slot) {
    const auto& items = items_[static_cast<size_t>(slot)];
    for (size_t i = 0; i < items.size(); ++i)
      if (GameObject* o = items[i].Get())
        o->SetActive(static_cast<int>(i) + 1 == worn_[static_cast<size_t>(slot)]);
  }
}

void ApplyItems(GameObject& model, int head, int face, int back) {
  CharacterFigure* figure = model.GetComponent<CharacterFigure>();
  // The model's own object is tried first; the true argument lets the search below it include
  // inactive children.
  if (!figure) figure = model.GetComponentInChildren<CharacterFigure>(true);
  if (figure) figure->ApplyItems(head, face, back);
}

}  // namespace romp::game
