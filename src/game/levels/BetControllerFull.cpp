/*
 * Drives a runner steered forward and back by on-screen buttons through a course with checkpoints.
 * SetUpOwner has to run first: it marks the runner as the player's own, finds the scene's helpers
 * and collects the objects that OnOffTrapDistance1 switches by distance. After that ControlInput
 * handles jumps and the water timer, Go moves and turns the runner, and the trigger handlers move
 * `startPos` forward and pass progress to the bar, camera and sounds. ShowRemoteRun gives a runner
 * its look from its movement alone, with no buttons read.
 */
#include "game/levels/BetControllerFull.h"

#include "engine/App.h"
#include "engine/math/Mathf.h"
#include "game/core/Tags.h"
#include "game/levels/ButtonsFullClicker.h"
#include "game/levels/CameraControl_Full1.h"
#include "game/levels/ChangeSpawn.h"
#include "game/levels/PlayerController_Full1.h"
#include "game/levels/SoundControl_1.h"
#include "game/match/GuideClickToSave.h"
#include "game/match/PlayerStates_Full1.h"
#include "game/match/ProgressBar.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"

namespace romp::game {

namespace {

// The flag's raising animation sits on its child 0.
void RaiseFlag(GameObject& flag) {
  if (flag.childCount() == 0) return;
  if (auto* a = flag.GetChild(0)->GetComponent<Animator>()) a->SetBool("AnimGo", true);
}

}  // namespace

void BetControllerFull::SetUpOwner() {
  mine = true;
  App& a = app();
  if (!buttonsClicker) buttonsClicker = a.scenes().FindObjectOfType<ButtonsFullClicker>();
  if (!guideClick) guideClick = a.scenes().FindObjectOfType<GuideClickToSave>();
  if (auto* flags = a.scenes().FindObjectOfType<ChangeSpawn>()) flags->pers = &gameObject();
  if (ProgressBar* bar = progressBar.Get()) {
    const Vector3 p = Position();
    bar->SetPosMainIcon(p.x, p.y, p.z);
  }
  // The list is filled here and only read by the scans, so this must come before the first one;
  // Update holds them back until `mine` is set.
  CollectTraps();
}

void BetControllerFull::Update() {
  RaceRunner::Update();
  if (!mine) return;
  // The heavy objects are rescanned whatever the player state, so a revived runner finds
  // its surroundings switched on.
  timerOnOffObjectDistance -= FrameTime();
  if (timerOnOffObjectDistance <= 0) {
    timerOnOffObjectDistance = kScanSeconds;
    OnOffTrapDistance1();
  }
}

// Speed returns to kRunSpeed only once the water timer is below zero. With 0.05 left and frames of
// 0.02 it goes 0.03, 0.01, -0.01, and the fourth frame restores the speed. Speeds of 9 or more are
// left alone.
void BetControllerFull::ControlInput() {
  if (PCcontrol) JumpPC();
  JumpPhone();
  const Vector3 p = Position();
  if (ProgressBar* bar = progressBar.Get()) bar->SetPosMainIcon(p.x, p.y, p.z);
  // A water trigger holds the slow speed only while it keeps touching the runner.
  if (timerWaterSpeed < 0 && speed < 9)
    speed = kRunSpeed;
  else
    timerWaterSpeed -= FrameTime();
}

// The jump button; rising, half the upward speed is kept so a quick double tap still climbs.
void BetControllerFull::JumpPhone() {
  ButtonsFullClicker* buttons = buttonsClicker.Get();
  if (!buttons || !buttons->jump1) return;
  // The press is used up before the jump count is checked, so one made with no jumps left is
  // dropped, not saved for landing.
  buttons->jump1 = false;
  if (jumps <= 0) return;
  const Rigidbody* body = persRigidbody.Get();
  const float vy = body ? body->velocity().y : 0;
  // Rising at 6 passes 3 to the jump; falling at -4 passes 0, so the fall does not weaken it.
  Jump(vy < 0 ? 0 : vy / 2);
}

void BetControllerFull::Go() {
  // On slime the buttons are ignored and the runner is carried forward; its yaw and idle look stay
  // as they were.
  if (slimeGo) {
    RunForward(1);
    WallTest(kWallRayOffset);
    return;
  }
  const ButtonsFullClicker* buttons = buttonsClicker.Get();
  const float direction = buttons ? buttons->vector1 : 0;
  if (direction > kButtonDeadZone || direction < -kButtonDeadZone) {
    RunForward(direction);
    SetAnimBool(kIdle, false);
    EaseYawTo(direction > 0 ? kYawForward : kYawBack, PhysicsStep());
  } else {
    HoldStill();
    SetAnimBool(kIdle, true);
  }
  WallTest(kRunWallRayOffset);
  ApplyYaw();
}

void BetControllerFull::EaseYawTo(float target, float dt) {
  // Covers a share of the remaining turn: at a dt of 0.02 the share is 0.2, so 180 degrees to go
  // become 144, then 115.2. The clamp stops a dt above 0.1 from overshooting.
  rotPersFloat += (target - rotPersFloat) * Mathf::Clamp(10 * dt, 0.0f, 1.0f);
}

void BetControllerFull::ApplyYaw() {
  if (GameObject* model = persRot.Get())
    model->transform().SetLocalRotation(Quaternion::Euler(0, rotPersFloat, 0));
}

// Only changes are applied: switching an object costs its set-up.
void BetControllerFull::OnOffTrapDistance1() {
  const float z = Position().z;
  for (const ObjectRef<GameObject>& trap : traps) {
    GameObject* o = trap.Get();
    if (!o) break;
    const float ahead = o->transform().position().z - z;
    const bool on = ahead < kDistanceAhead && ahead > kDistanceBehind;
    if (o->activeSelf() != on) o->SetActive(on);
  }
}

void BetControllerFull::ShowRemoteRun(float dz, float dt) {
  // The limit scales with dt, so the same speed gives the same look at any interval. Between the
  // two limits the runner idles and keeps its yaw.
  if (dz > kRemoteMoveRate * dt) {
    SetAnimBool(kIdle, false);
    EaseYawTo(kYawForward, dt);
  } else if (dz < -kRemoteMoveRate * dt) {
    SetAnimBool(kIdle, false);
    EaseYawTo(kYawBack, dt);
  } else {
    SetAnimBool(kIdle, true);
  }
  ApplyYaw();
}

void BetControllerFull::OnSave(GameObject& flag) {
  const Vector3 p = flag.transform().position();
  // The flag's x is dropped so that the start point lies on the course's centre line.
  startPos = {0, p.y, p.z};
  OnOffTrapDistance1();
  RaiseFlag(flag);
  const int index = IndexAmongSiblings(flag);
  if (ProgressBar* bar = progressBar.Get()) bar->SetPosScale(index);
  if (CameraControl_Full1* camera = _cameraControl_1.Get()) camera->BetStartPosCamera(index);
  // Touching the same flag again repeats the other steps but not the sound, so `oldP` may change
  // only after this test.
  if (index != oldP)
    if (SoundControl_1* sound = _soundControl_1.Get()) sound->SaveGame();
  oldP = index;
}

void BetControllerFull::OnOtherTriggerEnter(GameObject& other) {
  if (other.CompareTag(Tags::kAnimOn)) {
    if (auto* a = other.GetComponentInChildren<Animator>(true)) a->SetEnabled(true);
  } else if (other.CompareTag(Tags::kRespawn)) {
    const Vector3 p = other.transform().position();
    // A respawn point at height 5 gives a start height of 6 and a camera height of 8.
    startPos = {0, p.y + 1, p.z};
    SetCameraHeight(p.y + 3);
    RaiseFlag(other);
    if (SoundControl_1* sound = _soundControl_1.Get()) sound->SaveGame();
  } else if (other.CompareTag(Tags::kFinish)) {
    Finish();
  } else if (other.CompareTag(Tags::kGuide)) {
    // Switched off first, so the same guide zone cannot start the guide twice.
    other.SetActive(false);
    if (GuideClickToSave* guide = guideClick.Get()) guide->OnStartGuideSave();
  }
}

void BetControllerFull::Finish() {
  if (ProgressBar* bar = progressBar.Get()) bar->FinishLevel();
  stop = true;
  SetAnimBool(kIdle, true);
  if (SoundControl_1* sound = _soundControl_1.Get()) sound->FinishSound();
  SetPlayerState(kStateFinished);
  if (PlayerController_Full1* shell = _playerController_1.Get()) shell->SetEnabled(false);
  if (PlayerStates_Full1* states = _playerStates_1.Get()) states->SetEnabled(false);
  // A kinematic body is no longer moved by gravity or forces, so the finished runner stays where
  // it is.
  if (Rigidbody* body = persRigidbody.Get()) body->SetIsKinematic(true);
  SetEnabled(false);
}

}  // namespace romp::game
