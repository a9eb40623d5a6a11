/*
 * Builds simple character models from primitive meshes: Figure places its parts through Mesh,
 * which in turn gets a positioned child object from Child.
 */
#include "game/hub/ModelParts.h"

#include "engine/App.h"

namespace romp::game::parts {

GameObject* Child(GameObject& parent, const char* name, Vector3 localPosition) {
  GameObject* o = parent.app().CreateObject(name, &parent);
  o->transform().SetLocalPosition(localPosition);
  return o;
}

// The scale goes on the new child alone, so the parent and the other parts keep their proportions.
MeshRenderer* Mesh(GameObject& parent, const char* name, PrimitiveType type, Color color,
                   Vector3 localPosition, Vector3 scale) {
  GameObject* o = Child(parent, name, localPosition);
  o->transform().SetLocalScale(scale);
  return o->AddComponent<MeshRenderer>(type, color);
}

// Stands on the parent's origin, as the 0.1-high feet are centred at 0.05, and faces +z, where the
// eyes sit. Returns the torso, the one part that takes `bodyColor`, so a caller can reach its
// renderer later.
MeshRenderer* Figure(GameObject& parent, Color bodyColor) {
  constexpr Color kSkin{1, 0.86f, 0.72f, 1};
  constexpr Color kShoe{0.2f, 0.2f, 0.25f, 1};
  MeshRenderer* torso =
      Mesh(parent, "Torso", PrimitiveType::Capsule, bodyColor, {0, 0.42f, 0}, {0.55f, 0.4f, 0.5f});
  Mesh(parent, "Head", PrimitiveType::Sphere, kSkin, {0, 0.95f, 0}, {0.42f, 0.42f, 0.42f});
  Mesh(parent, "EyeL", PrimitiveType::Sphere, Color::Black(), {-0.08f, 1.0f, 0.19f},
       {0.07f, 0.07f, 0.05f});
  Mesh(parent, "EyeR", PrimitiveType::Sphere, Color::Black(), {0.08f, 1.0f, 0.19f},
       {0.07f, 0.07f, 0.05f});
  Mesh(parent, "FootL", PrimitiveType::Box, kShoe, {-0.12f, 0.05f, 0.05f}, {0.16f, 0.1f, 0.26f});
  Mesh(parent, "FootR", PrimitiveType::Box, kShoe, {0.12f, 0.05f, 0.05f}, {0.16f, 0.1f, 0.26f});
  return torso;
}

}  // namespace romp::game::parts
