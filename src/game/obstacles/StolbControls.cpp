/*
 * Counts down a random wait, fires one animator trigger and stops.
 */
#include "game/obstacles/StolbControls.h"

#include "engine/App.h"
#include "present/anim/Animator.h"

namespace romp::game {

void StolbControls::Awake() { wait_ = app().random().Range(kShortestWait, kLongestWait); }

void StolbControls::Update() {
  wait_ -= app().time().deltaTime();
  if (wait_ > 0) return;
  if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetTrigger(kTrigger);
  // Runs even without an animator. Enabled again, it would fire on the next update, as the wait
  // stays spent.
  SetEnabled(false);
}

}  // namespace romp::game
