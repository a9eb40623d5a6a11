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

}  // namespace romp::game::parts
