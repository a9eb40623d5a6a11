/*
 * Sets up a thrower's camera and colours once at the start, then turns its arm every frame towards
 * the angle the animator's bool asks for. AnimPers only sets that bool; the movement itself
 * happens in LateUpdate.
 */
#include "game/duels/boomerang/BumerangController.h"

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "game/core/ObjectNames.h"
#include "game/duels/DuelCharacters.h"
#include "net/sync/NetworkView.h"
#include "present/anim/Animator.h"
#include "present/render/MeshRenderer.h"

namespace romp::game {

void BumerangController::AnimPers(bool throw1) {
  if (Animator* a = animator.Get()) a->SetBool("throw", throw1);
}

void BumerangController::Awake() {
  if (!view) view = GetComponent<net::NetworkView>();
  if (!animator) animator = GetComponent<Animator>();
}

void BumerangController::Start() {
  net::NetworkView* own = view.Get();
  // A thrower without a network view counts as local and takes the camera, but is left unpainted.
  const bool mine = !own || own->isMine();
  if (mine) {
    // The camera is placed once, in world axes and without being attached, so it would not follow
    // a thrower that moved.
    if (!cam) cam = app().scenes().Find(ObjectNames::kMainCamera);
    if (GameObject* camera = cam.Get())
      camera->transform().SetPositionAndRotation(transform().position() + kCameraOffset,
                                                 Quaternion::Euler(kCameraEuler));
  }
  if (own && body) PaintAsOwnerCharacter(*own, *body);
}

// The arm swings up while "throw" is set and down again after, so every client that sets the
// bool sees the throw.
void BumerangController::LateUpdate() {
  GameObject* shoulder = arm.Get();
  const Animator* a = animator.Get();
  if (!shoulder || !a) return;
  const float target = a->GetBool("throw") ? kArmRaisedDegrees : 0;
  // At 720 degrees per second the full 150-degree swing takes about 0.21 s at any frame rate.
  armAngle_ =
      Mathf::MoveTowards(armAngle_, target, kArmDegreesPerSecond * app().time().deltaTime());
  shoulder->transform().SetLocalEulerAngles({armAngle_, 0, 0});
}

}  // namespace romp::game
