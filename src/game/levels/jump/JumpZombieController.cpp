/*
 * Moves the local climber by input and replays other players' climbers from their changes of
 * position. Start decides which of the two an instance is and keeps the answer in owner_. The
 * owner's path is Control_Jump: ray casts find ground and walls, forces give the hops, and
 * sideways steering writes the position directly. A copy reads no input; Update compares its
 * position with oldPosY and oldPosZ from the frame before and derives take-offs, running and lean
 * from the difference.
 */
#include "game/levels/jump/JumpZombieController.h"

#include <cmath>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/math/Mathf.h"
#include "game/core/RemoteCopy.h"
#include "game/core/Tags.h"
#include "game/levels/LevelController.h"
#include "game/levels/SoundControl_1.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"

namespace romp::game {

namespace {

// Child of the character that holds the body model.
constexpr size_t kModelChild = 2;
// Copies: what counts as rising, falling and standing still between two frames.
constexpr float kCopyRise = 0.01f;
constexpr float kCopyStill = 0.001f;
// Run animation reaches its cap of 1 at 0.05 units along z per frame (20 * 0.05).
constexpr float kCopyRunGain = 20;
constexpr float kCopyLean = 80;
// Full lean is reached at about 0.06 units along z per frame (1 / 17).
constexpr float kCopyLeanGain = 17;
constexpr float kCopyBlendRate = 33;

}  // namespace

// ---- set-up ----

void JumpZombieController::Start() {
  if (!ClaimLevel(*this, kLevel)) return;
  if (!characterAnimator) characterAnimator = GetComponent<Animator>();
  if (!_soundControl_1) _soundControl_1 = GetComponent<SoundControl_1>();
  if (!persRigidbody) persRigidbody = GetComponent<Rigidbody>();
  if (!playerRotationLvLJump && gameObject().childCount() > kModelChild)
    playerRotationLvLJump = gameObject().GetChild(kModelChild);
  // The steering runs along the character's own -z, which must look along world +z.
  transform().SetRotation(Quaternion::Euler(0, 180, 0));
  // Seeds the previous position, so a copy's first frame does not read its distance from zero as a
  // jump.
  const Vector3 p = transform().position();
  oldPosY = p.y;
  oldPosZ = p.z;
  owner_ = OwnsCharacter(*this);
  if (!owner_) {
    SetUpCopy();
    return;
  }
  // Taken after the half turn, so ResetP brings back a climber whose steering still runs the right
  // way.
  startPos = p;
  startRot = transform().rotation();
  PhysicsWorld& world = PhysicsWorld::Of(app());
  gravityBefore_ = world.gravity();
  world.SetGravity({0, kGravity, 0});
}

void JumpZombieController::SetUpCopy() {
  SoundControl_1* sound = _soundControl_1.Get();
  SetUpRemoteCopy(persRigidbody.Get(), GetComponent<CapsuleCollider>(),
                  sound ? sound->audsourse.Get() : nullptr, SoundControl_1::kOthersVolume);
}

void JumpZombieController::OnDestroy() {
  // Empty on copies, which never changed the gravity and so must not restore it.
  if (!gravityBefore_) return;
  if (PhysicsWorld* world = PhysicsWorld::Find(app())) world->SetGravity(*gravityBefore_);
}

// ---- the owner's control, every frame while playing ----

void JumpZombieController::Control_Jump() {
  // Order matters: Moove sets vectorControlLvLJump, which PlayerAnimation then reads.
  if (!owner_) return;
  ImpulsInStart();
  ParentSetter();
  Jump();
  Moove();
  PlayerAnimation();
}

void JumpZombieController::TakeOff(float force) {
  if (SoundControl_1* sound = _soundControl_1.Get()) sound->Flying();
  for (Animator* a : {characterAnimator.Get(), characterAnimatorAdditional.Get()})
    if (a) a->SetTrigger(kTakeOff);
  if (Rigidbody* body = persRigidbody.Get()) {
    // Clears the fall speed first, so every take-off rises the same however fast the climber was
    // dropping.
    body->SetVelocity(Vector3::Zero());
    body->AddForce({0, force, 0}, ForceMode::Force);
  }
}

void JumpZombieController::ImpulsInStart() {
  if (!ifImpuls) return;
  canJump = false;
  TakeOff(kStartHop);
  ifImpuls = false;
}

// Skips triggers and the climber's own colliders and goes on to what lies behind them; `hit` is
// written only on success.
bool JumpZombieController::CastDown(const Vector3& origin, RaycastHit& hit) const {
  const Rigidbody* own = persRigidbody.Get();
  for (const RaycastHit& h :
       PhysicsWorld::Of(app()).RaycastAll(origin, Vector3::Down(), kGroundRay)) {
    // Gates, saws and end zones are not ground.
    if (!h.collider || h.collider->isTrigger() || (own && h.collider->attachedRigidbody() == own))
      continue;
    hit = h;
    return true;
  }
  return false;
}

// Two rays, 0.23 to either side along z, keep the climber grounded while one side hangs over an
// edge. Each starts 0.1 above the root and is 0.2 long, so it reaches 0.1 below.
std::optional<RaycastHit> JumpZombieController::GroundHit() const {
  const Vector3 p = transform().position();
  RaycastHit hit;
  for (float side : {kGroundRayOffset, -kGroundRayOffset})
    if (CastDown({p.x, p.y + kGroundRayRise, p.z + side}, hit)) return hit;
  return std::nullopt;
}

void JumpZombieController::ParentSetter() {
  const std::optional<RaycastHit> ground = GroundHit();
  Transform* parent = transform().parent();
  if (!ground) {
    // In the air the climber lets go of the slab, or the slab's slide would carry it along.
    if (parent) transform().SetParent(nullptr);
    return;
  }
  // Standing on a moving block: ride along with it.
  GameObject& block = ground->collider->gameObject();
  if (block.CompareTag(Tags::kRide) && parent != &block.transform())
    transform().SetParent(&block.transform());
}

void JumpZombieController::Jump() {
  if (GroundHit()) {
    canJump = true;
  } else if (const Rigidbody* body = persRigidbody.Get(); body && body->velocity().y > 0) {
    canJump = false;  // walking off an edge still leaves the jump
  }
  const Input& input = app().input();
  if (!canJump || !(input.PointerDown() || input.GetKeyDown(KeyCode::Space))) return;
  canJump = false;
  // 10 units/s against a gravity of 12.81 peaks near 3.9 units without drag, enough for the usual
  // 3 between blocks.
  TakeOff(kJumpForce);
}

// Axis and tilt add up, and only the tilt is clamped: axis 1 with tilt 0.25 gives 7 + 7 = 14, axis
// 0 with tilt -0.1 gives -2.8.
float JumpZombieController::SteeringSpeed(float axis, float tiltX) {
  return kSteerSpeed * axis + kSteerSpeed * Mathf::Clamp(kTiltGain * tiltX, -1.0f, 1.0f);
}

// End zones and score gates must let the climber through; anything else, a saw included, blocks
// it.
bool JumpZombieController::StopsSteering(const GameObject& touched) {
  return !touched.CompareTag(Tags::kEnd) && !touched.CompareTag(Tags::kScore);
}

bool JumpZombieController::WallAhead(float direction) const {
  const Rigidbody* own = persRigidbody.Get();
  const Vector3 p = transform().position();
  for (float rise : {kWallRayLow, kWallRayHigh}) {
    for (const RaycastHit& h : PhysicsWorld::Of(app()).RaycastAll(
             p + Vector3{0, rise, 0}, Vector3{0, 0, direction}, kWallRay)) {
      if (!h.collider || (own && h.collider->attachedRigidbody() == own)) continue;
      // The nearest thing the ray meets decides, as a single ray would.
      if (StopsSteering(h.collider->gameObject())) return true;
      // Ends this height only; the higher ray is still tested.
      break;
    }
  }
  return false;
}

void JumpZombieController::Moove() {
  const Input& input = app().input();
  const float v = SteeringSpeed(input.GetAxis("Horizontal"), input.acceleration().x);
  vectorControlLvLJump = v;
  // Uses the wanted speed, before the wall check, so the model leans even when a wall holds it.
  SetModelYaw(kLean * v);
  if (WallAhead(v > 0 ? 1.0f : -1.0f)) vectorControlLvLJump = 0;
  const Vector3 along = transform().TransformDirection(Vector3::Forward());
  // Forward is world -z after the half turn, so subtracting it moves a positive speed towards +z.
  transform().SetPosition(transform().position() -
                          along * (vectorControlLvLJump * app().time().deltaTime()));
}

void JumpZombieController::PlayerAnimation() {
  SetSpeed(GroundHit() ? std::fabs(vectorControlLvLJump / 3) : 0);
}

void JumpZombieController::SetSpeed(float value) {
  if (Animator* a = characterAnimator.Get()) a->SetFloat(kSpeed, value);
}

void JumpZombieController::SetModelYaw(float degrees) {
  if (GameObject* model = playerRotationLvLJump.Get())
    model->transform().SetLocalRotation(Quaternion::Euler(0, degrees, 0));
}

void JumpZombieController::ResetP() {
  // Makes the next control frame give the start hop again.
  ifImpuls = true;
  transform().SetParent(nullptr);
  transform().SetPositionAndRotation(startPos, startRot);
  if (Rigidbody* body = persRigidbody.Get()) body->SetVelocity(Vector3::Zero());
  oldPosY = startPos.y;
  oldPosZ = startPos.z;
  SetSpeed(0);
  SetModelYaw(0);
}

// ---- other players' copies ----

void JumpZombieController::Update() {
  if (!owner_) ShowRemote();
}

void JumpZombieController::ShowRemote() {
  const Vector3 p = transform().position();
  const float dy = p.y - oldPosY;
  // One trigger per jump: a rise uses up flyingNoMine, and only a fall arms it again.
  if (dy > kCopyRise && flyingNoMine) {
    for (Animator* a : {characterAnimator.Get(), characterAnimatorAdditional.Get()})
      if (a) a->SetTrigger(kTakeOff);
    flyingNoMine = false;
  } else if (dy < -kCopyStill) {
    flyingNoMine = true;
  } else if (std::fabs(dy) < kCopyStill) {
    SetSpeed(Mathf::Min(1.0f, kCopyRunGain * std::fabs(p.z - oldPosZ)));
  }
  if (GameObject* model = playerRotationLvLJump.Get()) {
    const float lean = kCopyLean * Mathf::Clamp(kCopyLeanGain * (oldPosZ - p.z), -1.0f, 1.0f);
    // Share of the way to the new lean: 0.66 at 0.02 s, capped at 1 so long frames do not
    // overshoot.
    const float blend = Mathf::Min(1.0f, kCopyBlendRate * app().time().deltaTime());
    Transform& t = model->transform();
    t.SetLocalRotation(Quaternion::Lerp(t.localRotation(), Quaternion::Euler(0, lean, 0), blend));
  }
  oldPosY = p.y;
  oldPosZ = p.z;
}

const OperationTable* JumpZombieController::Operations() const {
  using T = JumpZombieController;
  static const OperationTable table{
      OperationTable::Op("Control_Jump", &T::Control_Jump),
      OperationTable::Op("ImpulsInStart", &T::ImpulsInStart),
      OperationTable::Op("ParentSetter", &T::ParentSetter),
      OperationTable::Op("Jump", &T::Jump),
      OperationTable::Op("Moove", &T::Moove),
      OperationTable::Op("PlayerAnimation", &T::PlayerAnimation),
      OperationTable::Op("ResetP", &T::ResetP),
  };
  return &table;
}

}  // namespace romp::game
