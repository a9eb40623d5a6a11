/*
 * Switches the animator of child 0 off at set-up, adds up time in Update and switches it on again
 * once `ojidanie` is reached, then disables itself so this happens once.
 */
#include "game/obstacles/pregrada_stolb.h"

#include "engine/App.h"
#include "present/anim/Animator.h"

namespace romp::game {

namespace {
Animator* AnimatorOfChild0(const GameObject& o) {
  return o.childCount() > 0 ? o.GetChild(0)->GetComponent<Animator>() : nullptr;
}
}  // namespace

void pregrada_stolb::Awake() {
  if (Animator* a = AnimatorOfChild0(gameObject())) a->SetEnabled(false);
}

void pregrada_stolb::Update() {
  waited_ += app().time().deltaTime();
  if (waited_ < ojidanie) return;
  if (Animator* a = AnimatorOfChild0(gameObject())) a->SetEnabled(true);
  SetEnabled(false);  // its work is done
}

}  // namespace romp::game
