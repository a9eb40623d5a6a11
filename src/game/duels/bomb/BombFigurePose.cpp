/*
 * Each frame turns the animator's two bools into eased angles for the arm and the whole model, so
 * a switched bool becomes a short movement instead of a jump.
 */
#include "game/duels/bomb/BombFigurePose.h"

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "present/anim/Animator.h"

namespace romp::game {

void BombFigurePose::OnEnable() { armAngle_ = tilt_ = 0; }

void BombFigurePose::LateUpdate() {
  const Animator* a = animator.Get();
  if (!a) return;
  const float step = kDegreesPerSecond * app().time().deltaTime();
  // Lowering stops at -60, so a full raise covers 50 degrees, about 0.14 s.
  armAngle_ = Mathf::MoveTowards(armAngle_, a->GetBool("throw") ? kArmRaised : -60, step);
  tilt_ = Mathf::MoveTowards(tilt_, a->GetBool("down") ? kLyingDown : 0, step);
  if (GameObject* shoulder = arm.Get())
    shoulder->transform().SetLocalEulerAngles({armAngle_, 0, 0});
  if (GameObject* body = model.Get()) body->transform().SetLocalEulerAngles({tilt_, 0, 0});
}

}  // namespace romp::game
