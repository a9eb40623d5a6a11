/*
 * Places model parts under a parent object. Mesh builds on Child, so a part's position and scale
 * are both relative to the parent, and the returned renderer leads back to the new object.
 */
#include "game/templates/ModelParts.h"

#include "engine/App.h"

namespace romp::game::parts {

GameObject* Child(GameObject& parent, const char* name, Vector3 localPosition) {
  GameObject* o = parent.app().CreateObject(name, &parent);
  o->transform().SetLocalPosition(localPosition);
  return o;
}

MeshRenderer* Mesh(GameObject& parent, const char* name, PrimitiveType type, Color color,
                   Vector3 localPosition, Vector3 scale) {
  GameObject* o = Child(parent, name, localPosition);
  o->transform().SetLocalScale(scale);
  return o->AddComponent<MeshRenderer>(type, color);
}

}  // namespace romp::game::parts
