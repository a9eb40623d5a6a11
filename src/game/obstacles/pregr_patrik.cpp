/*
 * Passes through three phases in Update: asleep until the runner is near, waiting out `ojidanie`,
 * then rolling.
 */
#include "game/obstacles/pregr_patrik.h"

#include "engine/App.h"
#include "physics/Rigidbody.h"

namespace romp::game {

void pregr_patrik::Update() {
  const float dt = app().time().deltaTime();
  if (!woken_) {
    GameObject* bet = runner_.Get(app());
    // Latched: once woken it no longer looks for the runner, so it keeps rolling whatever the
    // runner does.
    woken_ = bet && bet->transform().position().z > transform().position().z - kWakeDistance;
    if (!woken_) return;
  }
  if (ojidanie > 0) {
    ojidanie -= dt;
    return;
  }
  const Vector3 step{0, 0, -kSpeed * dt};
  if (auto* body = gameObject().GetComponent<Rigidbody>()) {
    body->MovePosition(body->position() + step);
  } else {
    transform().SetPosition(transform().position() + step);
  }
}

}  // namespace romp::game
