/*
 * Animates the rower's hands from the animator's stroke triggers. Start stores each hand's rest
 * position; Update consumes the triggers, restarts that side's timer and poses both hands from
 * their timers.
 */
#include "game/duels/boat/OarStroke.h"

#include <cmath>

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "present/anim/Animator.h"

namespace romp::game {

void OarStroke::Start() {
  if (const GameObject* hand = leftHand.Get()) leftRest_ = hand->transform().localPosition();
  if (const GameObject* hand = rightHand.Get()) rightRest_ = hand->transform().localPosition();
}

// One stroke: the hand goes back low (the blade in the water) and comes forward high.
void OarStroke::Pose(GameObject* hand, const Vector3& rest, float& time, float dt) {
  if (!hand) return;
  time = std::fmin(time + dt, kStrokeSeconds);
  // One full circle per stroke: at 0.15 seconds the hand is 0.08 low, at 0.3 it is 0.22 back, at
  // 0.45 it is 0.08 high. At 0.6 the offset is zero, so a finished timer holds the rest pose.
  const float turn = time / kStrokeSeconds * 2 * Mathf::kPi;
  hand->transform().SetLocalPosition(
      rest + Vector3{0, -0.08f * std::sin(turn), kReach * (std::cos(turn) - 1) * 0.5f});
}

void OarStroke::Update() {
  if (Animator* a = animator.Get()) {
    if (a->IsTriggerSet("L")) {
      a->ResetTrigger("L");
      leftTime_ = 0;
      lastStroke = 'L';
    }
    if (a->IsTriggerSet("R")) {
      a->ResetTrigger("R");
      rightTime_ = 0;
      lastStroke = 'R';
    }
  }
  const float dt = app().time().deltaTime();
  Pose(leftHand.Get(), leftRest_, leftTime_, dt);
  Pose(rightHand.Get(), rightRest_, rightTime_, dt);
}

}  // namespace romp::game
