/*
 * Runs two countdowns in turn, the start delay and then the interval between shots, and spawns a
 * projectile at the crater whenever the second runs out.
 */
#include "game/obstacles/kraterok.h"

#include "engine/App.h"
#include "engine/math/Quaternion.h"
#include "physics/Rigidbody.h"

namespace romp::game {

void kraterok::Update() {
  const float dt = app().time().deltaTime();
  if (beforeStart > 0) {
    beforeStart -= dt;
    return;
  }
  timeToPiu -= dt;
  if (timeToPiu > 0) return;
  // Set to the full interval, not increased by it, so a long frame's overshoot is dropped and one
  // update fires at most once.
  timeToPiu = chastota;
  Shoot();
}

void kraterok::Shoot() {
  GameObject* shot = app().templates().Has(pula)
                         ? app().Instantiate(pula, transform().position(), Quaternion::Identity())
                         : nullptr;
  if (!shot) {
    // Scene content without its projectile: say it once instead of every shot.
    if (!missingTold_) app().log().Error("kraterok: no projectile template '" + pula + "'");
    missingTold_ = true;
    return;
  }
  ++shots_;
  if (vverh) {
    if (auto* body = shot->GetComponent<Rigidbody>())
      body->AddForce(transform().up() * forceShot, ForceMode::Force);
    app().Destroy(shot, kShotLife);
  } else {
    app().Destroy(shot, kDropLife);
  }
}

}  // namespace romp::game
