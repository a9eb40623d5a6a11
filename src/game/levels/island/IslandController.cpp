/*
 * Moves one character from island to island by charging and leaping. For the player's own
 * character, Island_Controll casts rays at the ground and goes on to OnGround or Airborne;
 * canPersJump holds the result of the previous call, so the first contact after a flight is a
 * landing. Landing reads the island's number from the ground object's name, asks the ring
 * generator for the next island and lets RotatePlayer swing the aim point there. Update itself
 * only turns the character; Island_Controll has to be called separately. Copies of other players
 * just derive their jump animation from height changes.
 */
#include "game/levels/island/IslandController.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/App.h"
#include "engine/Input.h"
#include "game/core/RemoteCopy.h"
#include "game/core/Tags.h"
#include "game/levels/LevelController.h"
#include "game/levels/SoundControl_1.h"
#include "game/levels/island/LvLIslandSpawnIslands.h"
#include "game/match/LevelScoreHook.h"
#include "game/match/PlayerStates_1.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/render/ParticleEffect.h"
#include "present/ui/RectTransform.h"

namespace romp::game {

namespace {

// Island names are whole numbers; anything else is none.
bool IslandNumber(const std::string& name, int& number) {
  // The whole name has to be consumed: "12" gives 12, while "12a" and "" are refused. A refused
  // name may still have written to number, so use it only when this returns true.
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(name.data(), end, number);
  return ec == std::errc() && ptr == end && !name.empty();
}

// The jet keeps puffing for as long as its duration; the template's jet is a single burst.
constexpr float kJetEmission = 60;

}  // namespace

bool IslandController::ChargeHeld(const Input& input) {
  return input.PointerHeld() || input.GetKey(KeyCode::Space);
}

// Moving by half the width keeps the left edge of a centred bar in place: force 75 gives width 75
// and x -37.5, so the edge stays at -75, as it does for an empty or a full bar.
Vector2 IslandController::BarPosition(float force, Vector2 current) {
  return {force / kMaxForce * kBarWidth * 0.5f - kBarWidth * 0.5f, current.y};
}

Vector2 IslandController::BarSize(float force) {
  return {force / kMaxForce * kBarWidth, kBarHeight};
}

// Equal parts forward and up make a 45 degree leap; a full charge gives 150 along each axis.
Vector3 IslandController::LeapImpulse(const Vector3& forward, const Vector3& up, float force) {
  return (forward + up) * force;
}

void IslandController::Start() {
  if (!ClaimLevel(*this, kLevel)) return;
  // References set beforehand, such as anim from AddIslandController, are kept; only empty ones
  // are looked up.
  if (!_soundControl) _soundControl = GetComponent<SoundControl_1>();
  if (!persRigidbody) persRigidbody = GetComponent<Rigidbody>();
  if (!_playerStates_1) _playerStates_1 = GetComponent<PlayerStates_1>();
  if (!anim) anim = gameObject().GetComponentInChildren<Animator>(true);
  if (!spawnIslands) spawnIslands = app().scenes().FindObjectOfType<LvLIslandSpawnIslands>(true);
  mine = OwnsCharacter(*this);
  // Without this baseline a copy standing at height 3 would seem to rise by 3 in its first frame
  // and start the jump animation.
  oldPosY = transform().position().y;
  if (mine) {
    SetUpOwn();
  } else {
    SoundControl_1* sound = _soundControl.Get();
    SetUpRemoteCopy(persRigidbody.Get(), GetComponent<CapsuleCollider>(),
                    sound ? sound->audsourse.Get() : nullptr, SoundControl_1::kOthersVolume);
  }
  if ((vecRot - transform().position()).Magnitude() > 1e-4f) transform().LookAt(vecRot);
}

// Kept to the player's own character because gravity applies to the whole physics world and there
// is one charge bar. defPose records the spot ResetP returns to.
void IslandController::SetUpOwn() {
  AimAtNext();
  if (GameObject* bar = app().scenes().Find(kChargeBarName))
    skaleDownload = bar->GetComponent<RectTransform>();
  PhysicsWorld::Of(app()).SetGravity({0, kGravity, 0});
  defPose = transform().position();
  if (!_playersScore) _playersScore = app().scenes().FindObjectOfType<LevelScoreHook>();
  if (ParticleEffect* jet = jetFire.Get()) jet->settings.emissionRate = kJetEmission;
}

// The next island after the one stood on, and the aim point at the character's height.
void IslandController::AimAtNext() {
  // From start island 0 this picks the island named "1". Until a ring exists the aim is one unit
  // ahead, which keeps the current facing.
  LvLIslandSpawnIslands* ring = spawnIslands.Get();
  loocAtIsl = ring ? ring->GetnextTransform(numberOfIsland) : nullptr;
  const Vector3 p = transform().position();
  if (GameObject* next = loocAtIsl.Get()) {
    const Vector3 n = next->transform().position();
    vecRot = {n.x, p.y, n.z};
  } else {
    vecRot = p + transform().forward();
  }
}

void IslandController::Update() {
  if (mine)
    RotatePlayer();
  else
    CopyFrame();
}

// The limits are per frame, not per second. A rise of 0.15 starts the jump, 0.05 leaves the
// animation as it was, and standing or falling ends it; the band between the limits prevents
// flicker.
void IslandController::CopyFrame() {
  const float y = transform().position().y;
  const float rise = y - oldPosY;
  if (rise > kCopyRise)
    SetJump(true);
  else if (rise < kCopyStill)
    SetJump(false);
  oldPosY = y;
}

void IslandController::RotatePlayer() {
  // Turning stops in the air, so the character keeps the heading it leapt with.
  if (!canPersRotare) return;
  const Vector3 p = transform().position();
  Vector3 target = vecRot;
  if (GameObject* next = loocAtIsl.Get()) {
    const Vector3 n = next->transform().position();
    target = {n.x, p.y, n.z};
  }
  // The aim point moves at a fixed speed, not the angle: at 60 frames a second it shifts about
  // 0.17 units a frame, so a near point turns the character faster than a far one.
  vecRot = Vector3::MoveTowards(vecRot, target, kTurnSpeed * app().time().deltaTime());
  const Vector3 flat{vecRot.x - p.x, 0, vecRot.z - p.z};
  // Standing right on the aim point there is no way to face.
  if (flat.Magnitude() > 1e-4f) transform().LookAt({vecRot.x, p.y, vecRot.z});
}

// Each ray starts 0.1 above the feet and is 0.61 long, so it reaches 0.51 below them. The test on
// own matters: without a body of its own, the comparison would match null with null and skip
// ground that has no rigidbody.
bool IslandController::GroundTest(RaycastHit& hit) const {
  const Rigidbody* own = persRigidbody.Get();
  const Vector3 p = transform().position() + Vector3{0, kRayLift, 0};
  const Vector3 offsets[] = {
      {0, 0, kRayOffset}, {0, 0, -kRayOffset}, {kRayOffset, 0, 0}, {-kRayOffset, 0, 0}};
  PhysicsWorld& world = PhysicsWorld::Of(app());
  for (const Vector3& offset : offsets) {
    for (const RaycastHit& h :
         world.RaycastAll(p + offset, Vector3::Down(), kGroundRay + kRayLift)) {
      if (!h.collider || h.collider->isTrigger() || (own && h.collider->attachedRigidbody() == own))
        continue;
      hit = h;
      return true;
    }
  }
  return false;
}

void IslandController::Island_Controll() {
  // A fallen character skips the rest, so it can neither land nor charge, and the bar stays as it
  // was.
  if (transform().position().y < 0) {
    if (PlayerStates_1* states = _playerStates_1.Get()) states->statePers = PlayerStates_1::kFallen;
    return;
  }
  RaycastHit hit;
  if (GroundTest(hit))
    OnGround(hit.collider->gameObject());
  else
    Airborne();
  // Has to follow the ground step: Charge compares this call's input with the previous one to
  // notice the release. It is also updated in flight.
  heldBefore_ = ChargeHeld(app().input());
  ShowCharge();
}

void IslandController::OnGround(GameObject& ground) {
  if (ground.CompareTag(Tags::kPlayer)) {
    // Another player's head is somewhere to push off from, never a landing.
    if (canPersJump) Charge();
    return;
  }
  // Land must come before the flags are set, since a false canPersJump is what tells a landing
  // from standing. On a player's head the flag stays untouched, so someone dropping onto it from a
  // flight cannot charge there.
  if (!canPersJump) Land(ground);
  canPersRotare = canPersJump = true;
  Charge();
}

void IslandController::Land(GameObject& ground) {
  int number = 0;
  if (IslandNumber(ground.name(), number)) {
    numberOfIsland = number;
  } else {
    ++unnumberedLandings;
    app().log().Warning("IslandController: landed on \"" + ground.name() + "\", not an island");
  }
  AimAtNext();
  // Turn from where the character looks now, not from the old aim.
  vecRot = transform().position() + transform().forward();
  // Removes the sideways speed so the character does not slide off, and halves the vertical: -8
  // becomes -4.
  if (Rigidbody* body = persRigidbody.Get()) body->SetVelocity({0, body->velocity().y * 0.5f, 0});
  SetJump(false);
  if (SoundControl_1* sound = _soundControl.Get()) sound->PersStep();
  // Compared with the last landing only: landing on 5, 5, 6 scores twice, as hopping on the spot
  // earns nothing. Skipping an island still gives one point.
  if (ground.CompareTag(Tags::kScore) && numberOfIsland != oldScoreNumber) {
    if (LevelScoreHook* score = _playersScore.Get()) score->score += 1;
  }
  oldScoreNumber = numberOfIsland;
}

// Holding adds 300 a second, so a quarter second gives 75 and anything past half a second stays at
// 150. Only the first call after a hold leaps; an untouched button does nothing.
void IslandController::Charge() {
  if (ChargeHeld(app().input())) {
    maxForce = std::clamp(maxForce + speedForce * app().time().deltaTime(), 0.0f, kMaxForce);
  } else if (heldBefore_) {
    Leap();
  }
}

void IslandController::Leap() {
  if (Rigidbody* body = persRigidbody.Get())
    body->AddForce(LeapImpulse(transform().forward(), transform().up(), maxForce),
                   ForceMode::Impulse);
  // A jet still playing is left to finish. A full charge burns for 150 / 200 = 0.75 seconds, and
  // the lower limit keeps the duration above zero for the briefest tap.
  if (ParticleEffect* jet = jetFire.Get(); jet && !jet->isPlaying()) {
    jet->settings.duration = std::clamp(maxForce * kJetSecondsPerForce, 0.01f, 9999.0f);
    jet->gameObject().SetActive(true);
    jet->Play();
  }
  if (SoundControl_1* sound = _soundControl.Get()) sound->Flying();
  // Cleared last, because both the impulse and the jet's duration are computed from it.
  maxForce = 0;
}

void IslandController::Airborne() {
  const Rigidbody* body = persRigidbody.Get();
  // canPersJump is still true only in the first call after leaving the ground, so the animation is
  // decided once: rising faster than 2.5 is a leap, anything slower is slipping off an edge.
  if (canPersJump && body && body->velocity().y > kTakeOffRise) SetJump(true);
  canPersRotare = canPersJump = false;
}

void IslandController::ShowCharge() {
  RectTransform* bar = skaleDownload.Get();
  if (!bar) return;
  bar->SetAnchoredPosition(BarPosition(maxForce, bar->anchoredPosition()));
  bar->SetSizeDelta(BarSize(maxForce));
}

void IslandController::ResetP() {
  SetJump(false);
  oldScoreNumber = 0;
  // The position is restored before AimAtNext and oldPosY, which both read it. With the score
  // number back at 0, island 1 pays again.
  transform().SetPosition(defPose);
  canPersRotare = canPersJump = true;
  numberOfIsland = 0;
  AimAtNext();
  if (Rigidbody* body = persRigidbody.Get()) body->SetVelocity(Vector3::Zero());
  oldPosY = transform().position().y;
}

void IslandController::SetJump(bool on) {
  if (Animator* a = anim.Get()) a->SetBool(kJump, on);
}

const OperationTable* IslandController::Operations() const {
  static const OperationTable table{
      OperationTable::Op("Island_Controll", &IslandController::Island_Controll),
      OperationTable::Op("RotatePlayer", &IslandController::RotatePlayer),
      OperationTable::Op("ResetP", &IslandController::ResetP),
  };
  return &table;
}

}  // namespace romp::game
