/*
 * Switches child 0 by the distance gate; the component sits on the parent, so hiding the child
 * leaves it updating.
 */
#include "game/obstacles/DisableObjectsAtDistance1.h"

#include "engine/App.h"

namespace romp::game {

void DisableObjectsAtDistance1::Update() {
  const bool near = GateNear();
  if (gameObject().childCount() == 0) return;
  GameObject* child = gameObject().GetChild(0);
  if (child->activeSelf() != near) child->SetActive(near);
}

}  // namespace romp::game
