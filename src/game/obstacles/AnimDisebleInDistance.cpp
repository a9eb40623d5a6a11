#include "game/obstacles/AnimDisebleInDistance.h"

#include "engine/App.h"
#include "present/anim/Animator.h"

namespace romp::game {

void AnimDisebleInDistance::Awake() {
  DistanceGated::Awake();
  randTimer = kRecheck;  // a steady half second rather than a drawn one
  if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetEnabled(false);
}

void AnimDisebleInDistance::Update() {
  const bool near = GateNear();
  auto* animator = gameObject().GetComponent<Animator>();
  if (animator && animator->enabled() != near) animator->SetEnabled(near);
}

}  // namespace romp::game
