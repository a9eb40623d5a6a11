#pragma once

#include "game/hub/CharacterLayout.h"

namespace romp {
class GameObject;
}

namespace romp::game {

// The face and head details of a character figure (eyes, brows, mouth, ears, horns, hair
// tuft), placed on the head sphere of its layout.
void BuildFace(GameObject& look, const CharacterLook& style, const CharacterLayout& layout);

}  // namespace romp::game
