#pragma once

#include "engine/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "present/render/MeshRenderer.h"

// Small builders the character templates share: a named child at a local position, and a
// coloured primitive part.
namespace romp::game::parts {

GameObject* Child(GameObject& parent, const char* name, Vector3 localPosition = {});
MeshRenderer* Mesh(GameObject& parent, const char* name, PrimitiveType type, Color color,
                   Vector3 localPosition, Vector3 scale);
// The primitive figure of a character about one unit tall, feet at the parent's origin: torso,
// head, eyes and feet. Returns the torso, which carries the character's colour.
MeshRenderer* Figure(GameObject& parent, Color bodyColor);

}  // namespace romp::game::parts
