/*
 * Moves a character along by itself and gives it a quarter turn on a tap. Start claims the level,
 * fills the empty references and sets up either the owner's runner or a copy; until the claim
 * succeeds the physics step does nothing. A tap changes no velocity in Control_Zigzag: it turns
 * the object, and the next grounded RunOn takes its direction from that rotation. A fall closes
 * the life through raz until ResetP opens the next one.
 */
#include "game/levels/zigzag/ZigZagController.h"

#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/core/RemoteCopy.h"
#include "game/levels/LevelController.h"
#include "game/levels/SoundControl_1.h"
#include "game/levels/zigzag/ZigZagPath.h"
#include "game/match/PlayerStates_1.h"
#include "net/sync/NetworkView.h"
#include "physics/CapsuleCollider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"

namespace romp::game {

namespace {

// The body model (child 2 of the level character) faces +z; the runner runs to its left, so
// the model is turned to look where it runs.
constexpr size_t kModelChild = 2;
constexpr float kModelYaw = -90;

}  // namespace

bool ZigZagController::IsPlaying() const {
  const PlayerStates_1* states = _playerStates_1.Get();
  return states && states->statePers == PlayerStates_1::kPlaying;
}

// The ray reaches from 0.1 above the position to 0.15 below it, so a runner slightly over the slab
// still counts as standing. Its own body is passed along to be skipped, or its collider could
// count as ground.
bool ZigZagController::OnGround() const {
  return ZigZagPath::SolidBelow(PhysicsWorld::Of(app()),
                                transform().position() + Vector3{0, kGroundRayAbove, 0}, kGroundRay,
                                persRigidbody.Get());
}

void ZigZagController::Start() {
  if (!ClaimLevel(*this, kLevel)) return;
  claimed_ = true;
  if (!_soundControl_1) _soundControl_1 = GetComponent<SoundControl_1>();
  if (!_playerStates_1) _playerStates_1 = GetComponent<PlayerStates_1>();
  if (!persRigidbody) persRigidbody = GetComponent<Rigidbody>();
  if (!view) view = GetComponent<net::NetworkView>();
  if (!anim) anim = gameObject().GetComponentInChildren<Animator>(true);
  if (gameObject().childCount() > kModelChild) {
    GameObject* model = gameObject().GetChild(kModelChild);
    model->transform().SetLocalRotation(Quaternion::Euler(0, kModelYaw, 0));
  }
  owner_ = OwnsCharacter(*this);
  // Set before a copy returns, because ClientController compares against it on copies too.
  oldpos = transform().position();
  if (!owner_) {
    SetUpCopy();
    return;
  }
  startPos = transform().position();
  startRot = transform().rotation();
  PhysicsWorld::Of(app()).SetGravity({0, kGravity, 0});
}

// Copies of other players follow their owner's stream: no physics of their own.
void ZigZagController::SetUpCopy() {
  SoundControl_1* sound = _soundControl_1.Get();
  SetUpRemoteCopy(persRigidbody.Get(), GetComponent<CapsuleCollider>(),
                  sound ? sound->audsourse.Get() : nullptr, SoundControl_1::kOthersVolume);
}

void ZigZagController::FixedUpdate() {
  if (!claimed_) return;  // a physics step may come before the set-up
  if (owner_ && IsPlaying()) RunOn();
  ClientController();
}

void ZigZagController::RunOn() {
  Rigidbody* body = persRigidbody.Get();
  if (!body) return;
  if (transform().position().y < kFallHeight) {
    KeepOnlyFall();
    return;
  }
  // At yaw 0 right is +x, so the velocity becomes (-5.5, 0, 0); at yaw 90 right is -z, which gives
  // (0, 0, 5.5). The whole vector is replaced, vertical speed included.
  const bool onGround = OnGround();
  // In the air the runner keeps what it had: gravity takes it off the path.
  if (onGround) body->SetVelocity(-transform().right() * speed);
  // One line a landing rather than one a step: the speed never changes while it runs.
  if (onGround && !wasOnGround_)
    app().log().Debug("ZigZagController: running at " + std::to_string(speed));
  wasOnGround_ = onGround;
}

// Sideways speed goes and vertical speed stays, so the runner drops straight down.
void ZigZagController::KeepOnlyFall() {
  if (Rigidbody* body = persRigidbody.Get()) body->SetVelocity({0, body->velocity().y, 0});
}

void ZigZagController::ClientController() {
  // Positions are compared rather than the body's velocity, since a copy is moved by its owner's
  // stream.
  const Vector3 p = transform().position();
  if (Animator* a = anim.Get()) a->SetBool(kStoit, (p - oldpos).Magnitude() < kStandStill);
  oldpos = p;
}

bool ZigZagController::TappedThisFrame() const {
  const Input& input = app().input();
  return input.PointerDown() || input.GetKeyDown(KeyCode::Space);
}

void ZigZagController::Control_Zigzag() {
  if (transform().position().y < kFallHeight) {
    // Once the fall is reported each later frame ends here, so taps do nothing and the state is
    // written once.
    if (!raz) return;
    KeepOnlyFall();
    raz = false;
    if (PlayerStates_1* states = _playerStates_1.Get()) states->statePers = PlayerStates_1::kFallen;
    return;
  }
  if (!TappedThisFrame()) return;
  if (SoundControl_1* sound = _soundControl_1.Get()) sound->Flying();
  // After a reset the first tap gives pravo true, yaw 90 and the "right" trigger; the second gives
  // false, yaw 0 and "left".
  const bool wasAlongZ = pravo;
  pravo = !pravo;
  Animator* a = anim.Get();
  razvorot = wasAlongZ ? 0 : kYawAlongZ;
  if (a) a->SetTrigger(wasAlongZ ? kLeft : kRight);
  transform().SetRotation(Quaternion::Euler(0, razvorot, 0));
}

void ZigZagController::ResetP() {
  if (Rigidbody* body = persRigidbody.Get()) {
    body->SetVelocity(Vector3::Zero());
    body->SetAngularVelocity(Vector3::Zero());
  }
  razvorot = 0;
  raz = true;
  pravo = false;
  wasOnGround_ = false;
  transform().SetPositionAndRotation(startPos, startRot);
}

const OperationTable* ZigZagController::Operations() const {
  using T = ZigZagController;
  static const OperationTable table{
      OperationTable::Op("Control_Zigzag", &T::Control_Zigzag),
      OperationTable::Op("ClientController", &T::ClientController),
      OperationTable::Op("ResetP", &T::ResetP),
  };
  return &table;
}

}  // namespace romp::game
