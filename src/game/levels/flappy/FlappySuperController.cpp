/*
 * Flies the owner's character and imitates flaps on the copies of other players. Awake decides
 * which of the two this is: an owner stores its start pose and sets the level's gravity, while a
 * copy is handed to SetUpRemoteCopy and then watched by Update. The owner is driven through
 * Control_Flappy instead, and ResetP asks it for an opening flap by setting ifImpuls. Both sides
 * animate through FirePoses.
 */
#include "game/levels/flappy/FlappySuperController.h"

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RemoteCopy.h"
#include "game/levels/LevelController.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/SoundControl_1.h"
#include "net/sync/NetworkView.h"
#include "physics/CapsuleCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioSource.h"

namespace romp::game {

const OperationTable* FlappySuperController::Operations() const {
  using T = FlappySuperController;
  static const OperationTable table{
      OperationTable::Op("Control_Flappy", &T::Control_Flappy),
      OperationTable::Op("ResetP", &T::ResetP),
  };
  return &table;
}

void FlappySuperController::Awake() {
  if (!ClaimLevel(*this, Modes::kFly)) return;
  // References that were set beforehand are kept; only empty ones are looked up.
  if (!characterAnimator) characterAnimator = GetComponent<Animator>();
  if (!_soundControl_1) _soundControl_1 = GetComponent<SoundControl_1>();
  if (!persRigidbody) persRigidbody = GetComponent<Rigidbody>();
  if (!view) view = GetComponent<net::NetworkView>();
  owner_ = OwnsCharacter(*this);
  if (owner_) {
    startPos = transform().position();
    startRot = transform().rotation();
    PhysicsWorld::Of(app()).SetGravity(kGravity);
    return;
  }
  SetUpRemoteCopy(persRigidbody.Get(), GetComponent<CapsuleCollider>(), GetComponent<AudioSource>(),
                  kRemoteVolume);
  // The first comparison in ShowRemoteFlap then starts from the copy's real height, not from 0.
  oldPosY = transform().position().y;
}

void FlappySuperController::Update() {
  if (!owner_) ShowRemoteFlap();
}

void FlappySuperController::FirePoses(bool newPose) {
  // One draw serves both animators, so they show the same pose. Without a new pose the float keeps
  // its last value.
  const float pose = newPose ? app().random().Range(0.0f, kBlendTop) : 0;
  for (Animator* anim : {characterAnimator.Get(), characterAnimatorAdditional.Get()}) {
    if (!anim) continue;
    if (newPose) anim->SetFloat(kFlapPose, pose);
    anim->SetTrigger(kFlapTrigger);
  }
}

void FlappySuperController::Flap(bool fromTap) {
  if (Rigidbody* body = persRigidbody.Get()) {
    const Vector3 v = body->velocity();
    // A fall of -8 becomes -4 before the push; an upward speed is left alone.
    if (v.y < 0) body->SetVelocity({v.x, v.y * 0.5f, v.z});
    body->AddForce({0, kFlapForce, 0}, ForceMode::Force);
  }
  if (SoundControl_1* sound = _soundControl_1.Get()) sound->Flying();
  FirePoses(fromTap);
}

void FlappySuperController::Control_Flappy() {
  if (ifImpuls) {
    Flap(false);
    ifImpuls = false;
  }
  Vector3 p = transform().position();
  // Scaled by frame time, so a 0.02 s frame moves 0.12 units. Only z changes here, which leaves
  // height to the body.
  p.z += kForwardSpeed * app().time().deltaTime();
  transform().SetPosition(p);
  const Input& input = app().input();
  if (input.PointerDown() || input.GetKeyDown(KeyCode::Space)) Flap(true);
}

void FlappySuperController::ResetP() {
  ifImpuls = true;
  transform().SetPositionAndRotation(startPos, startRot);
  // A revived flyer starts from rest, not with the fall it died in.
  if (Rigidbody* body = persRigidbody.Get()) body->SetVelocity(Vector3::Zero());
  oldPosY = startPos.y;
}

void FlappySuperController::ShowRemoteFlap() {
  const float y = transform().position().y;
  // A fall arms the flag and the next rise spends it, so one climb shows one flap. From 2.0, a
  // drop to 1.9 arms it, 2.1 fires, and 2.3 does nothing. The flag starts unset, so a copy must
  // sink once before its first flap shows.
  const bool rose = y - oldPosY > kRiseToShow;
  if (rose && flyingNoMine) {
    FirePoses(true);
    flyingNoMine = false;
  } else if (!rose && y < oldPosY) {
    flyingNoMine = true;
  }
  oldPosY = y;
}

void AddFlappyController(GameObject& character, PlayerController_1& shell) {
  auto* flyer = character.AddComponent<FlappySuperController>();
  if (auto* anim = character.GetComponent<Animator>()) {
    // FirePoses sets both parameters by name, so they are declared on the animator here.
    anim->AddParameter(FlappySuperController::kFlapTrigger, AnimatorParameterType::Trigger);
    anim->AddParameter(FlappySuperController::kFlapPose, AnimatorParameterType::Float);
    flyer->characterAnimator = anim;
  }
  shell.flappySuperController = flyer;
}

}  // namespace romp::game
