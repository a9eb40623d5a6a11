/*
 * Turns child 0 through ObstacleMotion in every update and does nothing when the object has no
 * children.
 */
#include "game/obstacles/pregr_pila_iron.h"

#include "engine/App.h"
#include "game/obstacles/ObstacleMotion.h"

namespace romp::game {

void pregr_pila_iron::Update() {
  if (gameObject().childCount() == 0) return;
  ObstacleMotion::Turn(app(), gameObject().GetChild(0)->transform(), kSpin);
}

}  // namespace romp::game
