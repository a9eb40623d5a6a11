/*
 * Drives a runner that runs by itself and stands while the player holds it. Go refreshes the hold
 * through ReadHold before it moves the runner, and ControlInput uses the resulting `stop` when it
 * picks the idle look.
 */
#include "game/levels/BetController.h"

#include <cmath>

#include "engine/App.h"
#include "engine/Input.h"
#include "game/match/ProgressBar.h"
#include "present/anim/Animator.h"

namespace romp::game {

void BetController::ControlInput() {
  if (PCcontrol)
    JumpPC();
  else
    JumpPhone();
  if (!stop && std::fabs(Position().z - oldPosSpeed) < 0.00001f) SetAnimBool(kIdle, true);
}

// A tap on the left half jumps (once per tap, while jumps last).
void BetController::JumpPhone() {
  const Input& input = app().input();
  const int half = app().screen().width() / 2;
  for (const Touch& touch : input.touches())
    if (touch.position.x < static_cast<float>(half) && touch.phase == TouchPhase::Began &&
        jumps > 0)
      Jump(0);
  if (input.touchCount() == 0) SetAnimBool(kIdle, false);
}

// Left mouse button held, or a finger resting on the right half: the runner stands.
void BetController::ReadHold() {
  stop = false;
  const Input& input = app().input();
  if (PCcontrol) {
    const bool held = input.GetMouseButton(0);
    stop = held;
    SetAnimBool(kIdle, held);
    return;
  }
  const int half = app().screen().width() / 2;
  for (const Touch& touch : input.touches()) {
    if (touch.position.x <= static_cast<float>(half)) continue;
    // A finger in its Began or Ended phase is not resting, so it does not stop the runner on the
    // step it lands or lifts.
    const bool resting = touch.phase == TouchPhase::Stationary || touch.phase == TouchPhase::Moved;
    if (resting) stop = true;
    SetAnimBool(kIdle, resting);
  }
}

void BetController::Go() {
  ReadHold();
  // Slime overrides the hold: the runner keeps moving even while `stop` is set.
  if (!stop || slimeGo) {
    RunForward(1);
    WallTest(kWallRayOffset);
  } else {
    HoldStill();
  }
}

void BetController::OnOffTrapDistance1() {
  CollectTraps();
  const float z = Position().z;
  for (const ObjectRef<GameObject>& trap : traps) {
    GameObject* o = trap.Get();
    if (!o) continue;
    const float ahead = o->transform().position().z - z;
    // Both limits are exclusive: with the runner at z 100, objects between 80 and 670 are switched
    // on and the others off.
    o->SetActive(ahead > kDistanceBehind && ahead < kDistanceAhead);
  }
}

// Running means more than 0.3 units a second: over a dt of 0.1, a dz of 0.05 beats 0.03 and clears
// idle.
void BetController::ShowRemoteRun(float dz, float dt) { SetAnimBool(kIdle, !(dz > 0.3f * dt)); }

void BetController::OnSave(GameObject& flag) {
  startPos = flag.transform().position();
  if (auto* flagAnim = flag.GetComponentInChildren<Animator>(true)) flagAnim->SetTrigger("AnimGo");
  if (ProgressBar* bar = progressBar.Get()) bar->SetPosScale(IndexAmongSiblings(flag));
}

}  // namespace romp::game
