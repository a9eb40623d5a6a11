#include "game/levels/rebound/ReboundController.h"

#include <cmath>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/math/Mathf.h"
#include "game/core/RemoteCopy.h"
#include "game/core/Tags.h"
#include "game/levels/LevelController.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/SoundControl_1.h"
#include "net/sync/NetworkView.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/render/ParticleEffect.h"

namespace romp::game {

namespace {
// A copy shows a take-off once it rose this much in a frame, and is ready for the next one
// once it sank this much.
constexpr float kCopyRise = 0.01f;
constexpr float kCopySink = 0.001f;
// The motion value: 8 × the sideways step of a frame, less a dead zone, eased in at 2 per second.
constexpr float kMotionGain = 8;
constexpr float kMotionDeadZone = 0.2f;
constexpr float kMotionEase = 2;
}  // namespace

// ---- set-up ----

void ReboundController::Start() {
  if (!ClaimLevel(*this, kLevel)) return;
  if (!persRigidbody) persRigidbody = GetComponent<Rigidbody>();
  if (!characterAnimator) characterAnimator = GetComponent<Animator>();
  if (!_soundControl_1) _soundControl_1 = GetComponent<SoundControl_1>();
  if (!view) view = GetComponent<net::NetworkView>();
  owner_ = OwnsCharacter(*this);
  const Vector3 p = transform().position();
  oldPos = p.z;
  oldPosY = p.y;
  if (!owner_) {
    SetUpCopy();
    return;
  }
  // Scene loads put the world's gravity back, so the climb's own does not outlive the level.
  PhysicsWorld::Of(app()).SetGravity({0, kGravity, 0});
  startPos = p;
  startRot = transform().rotation();
}

void ReboundController::SetUpCopy() {
  SoundControl_1* sound = _soundControl_1.Get();
  SetUpRemoteCopy(persRigidbody.Get(), GetComponent<CapsuleCollider>(),
                  sound ? sound->audsourse.Get() : nullptr, SoundControl_1::kOthersVolume);
}

// ---- every frame, every copy ----

void ReboundController::Update() {
  if (!owner_) ShowRemoteTakeOff();
  UpdateMotionValue();
}

void ReboundController::ShowRemoteTakeOff() {
  const float y = transform().position().y;
  const float dy = y - oldPosY;
  if (dy > kCopyRise && flyingNoMine) {
    Trigger(kTakeOff);
    flyingNoMine = false;
  } else if (dy < -kCopySink) {
    flyingNoMine = true;
  }
  oldPosY = y;
}

void ReboundController::UpdateMotionValue() {
  const float z = transform().position().z;
  const float wanted = Mathf::Clamp01(kMotionGain * std::fabs(z - oldPos) - kMotionDeadZone);
  speed += (wanted - speed) * Mathf::Clamp01(kMotionEase * app().time().deltaTime());
  oldPos = z;
  if (Animator* a = characterAnimator.Get()) a->SetFloat(kBlend, speed);
}

// ---- control, the owner's copy while playing ----

void ReboundController::Control_Rebound() {
  if (ifImpuls) {
    Push();
    ifImpuls = false;
  }
  OtskokAnim();
  if (TappedThisFrame()) {
    Rigidbody* body = persRigidbody.Get();
    // A tap while falling first stops the fall; while rising it adds to the motion.
    if (body && body->velocity().y < 0) body->SetVelocity(Vector3::Zero());
    Push();
  }
  otschet -= app().time().deltaTime();
}

bool ReboundController::TappedThisFrame() const {
  const Input& input = app().input();
  return input.PointerDown() || input.GetKeyDown(KeyCode::Space);
}

Vector3 ReboundController::PushForce() const {
  return {0, kPushUp, pravo ? kPushSide : -kPushSide};
}

void ReboundController::Push() {
  if (Rigidbody* body = persRigidbody.Get()) body->AddForce(PushForce(), ForceMode::Force);
  if (SoundControl_1* sound = _soundControl_1.Get()) sound->Flying();
  Trigger(kTakeOff);
  if (ParticleEffect* jet = ogon1.Get()) {
    jet->gameObject().SetActive(true);
    jet->Play();
  }
}

const Collider* ReboundController::SideRayHit() const {
  const Vector3 origin = transform().position() + Vector3{0, kTouchRayRise, 0};
  PhysicsWorld& world = PhysicsWorld::Of(app());
  RaycastHit hit;
  if (world.Raycast(origin, Vector3::Forward(), hit, kTouchRay) ||
      world.Raycast(origin, Vector3::Back(), hit, kTouchRay))
    return hit.collider;
  return nullptr;
}

void ReboundController::OtskokAnim() {
  ojid -= app().time().deltaTime();
  const Collider* near = SideRayHit();
  if (!near) return;
  const GameObject& o = near->gameObject();
  // Gates and the shaft's bottom are not walls to push off.
  if (o.CompareTag(Tags::kScore) || o.CompareTag(Tags::kEnd)) return;
  if (ojid < 0) Trigger(kWallTouch);
  ojid = kTouchCooldown;
}

// ---- the wall turn ----

void ReboundController::OnTriggerEnter(Collider& other) {
  if (!owner_ || !other.gameObject().CompareTag(Tags::kWall) || otschet >= 0) return;
  TurnAtWall();
}

void ReboundController::OnTriggerStay(Collider& other) {
  if (!owner_ || !other.gameObject().CompareTag(Tags::kWall) || otschet >= 0) return;
  const float wallSide = other.transform().position().z - transform().position().z;
  if ((pravo && wallSide > 0) || (!pravo && wallSide < 0)) TurnAtWall();
}

void ReboundController::TurnAtWall() {
  otschet = kTurnCooldown;
  pravo = !pravo;
  // Kept within a turn: the yaw only ever takes two values.
  povorotPersa = std::fmod(povorotPersa + 180, 360.0f);
  transform().SetRotation(Quaternion::Euler(0, povorotPersa, 0));
  if (Rigidbody* body = persRigidbody.Get()) {
    Vector3 v = body->velocity();
    body->SetVelocity({v.x, v.y, -v.z * kTurnKeeps});
  }
}

// ---- revival ----

void ReboundController::ResetP() {
  ifImpuls = true;
  povorotPersa = kStartYaw;
  pravo = true;
  transform().SetPositionAndRotation(startPos, startRot);
  // The fall that ended the last life must not carry into the fresh start.
  if (Rigidbody* body = persRigidbody.Get()) body->SetVelocity(Vector3::Zero());
  oldPosY = startPos.y;
}

void ReboundController::Trigger(const char* name) {
  if (Animator* a = characterAnimator.Get()) a->SetTrigger(name);
}

const OperationTable* ReboundController::Operations() const {
  using T = ReboundController;
  static const OperationTable table{
      OperationTable::Op("Control_Rebound", &T::Control_Rebound),
      OperationTable::Op("ResetP", &T::ResetP),
      OperationTable::Op("Push", &T::Push),
      OperationTable::Op("OtskokAnim", &T::OtskokAnim),
  };
  return &table;
}

// ---- on the level character ----

void AddReboundController(GameObject& character, PlayerController_1& shell) {
  auto* climber = character.AddComponent<ReboundController>();
  if (auto* anim = character.GetComponent<Animator>()) {
    climber->characterAnimator = anim;
    anim->AddParameter(ReboundController::kTakeOff, AnimatorParameterType::Trigger);
    anim->AddParameter(ReboundController::kWallTouch, AnimatorParameterType::Trigger);
    anim->AddParameter(ReboundController::kBlend, AnimatorParameterType::Float);
  }
  if (Transform* jet = character.transform().Find("JetFire"))
    climber->ogon1 = jet->gameObject().GetComponent<ParticleEffect>();
  shell.reboundController = climber;
}

}  // namespace romp::game
