#pragma once

#include "engine/math/Vector3.h"
#include "game/hub/CharacterLooks.h"

namespace romp::game {

// Where a character's parts sit for its proportions, in the figure's own space (feet at the
// origin, face toward +z). The figure builder and the item anchors both read it, so items
// follow a tall, short, round or thin body.
struct CharacterLayout {
  Vector3 torsoCentre;
  Vector3 torsoScale;  // of the capsule primitive (radius 0.5, height 2)
  Vector3 headCentre;
  float headRadius = 0;
  Vector3 headPoint;    // top of the head: hats, caps, crowns
  Vector3 facePoint;    // front of the head at eye height: glasses, masks, moustaches
  Vector3 backPoint;    // middle of the back: capes, wings, backpacks
  float headScale = 1;  // of the head and face items
  float backScale = 1;  // of the back items
};

CharacterLayout LayoutOf(const CharacterLook& look);

}  // namespace romp::game
