/*
 * Runs a race character along the z axis for its owner and animates the copies of other players'
 * characters. Start has to come first: it fills empty references, settles ownership and leaves the
 * component disabled in a scene of another level. From then on Update handles sound, slide and
 * input each frame, while FixedUpdate hands movement to the variant's Go. Contacts reach both
 * through shared fields: triggers change speed and the slime flags, collisions give jumps back or
 * change the player state, and the next frame or physics step reads the result.
 */
#include "game/levels/RaceRunner.h"

#include <cmath>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/math/Mathf.h"
#include "game/core/RemoteCopy.h"
#include "game/core/Tags.h"
#include "game/levels/CameraControl_1.h"
#include "game/levels/CameraControl_Full1.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/PlayerController_Full1.h"
#include "game/levels/SoundControl_1.h"
#include "game/match/PlayerStates_1.h"
#include "game/match/PlayerStates_Full1.h"
#include "game/match/ProgressBar.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkView.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"
#include "present/anim/Animator.h"
#include "present/render/ParticleEffect.h"

namespace romp::game {

namespace {

// The obstacles' components are reached by class name: they belong to the obstacle kit.
Component* ComponentNamed(const GameObject* object, std::string_view typeName) {
  // Accepts null because callers pass other->parent(), which is null for a root object.
  if (!object) return nullptr;
  for (const auto& c : object->components())
    if (!c->IsDestroying() && c->TypeName() == typeName) return c.get();
  return nullptr;
}

// Compared with TypeName() as text, so these must match the obstacle classes' names letter for
// letter; a mismatch makes the obstacle silently do nothing.
constexpr const char* kSpikesComponent = "spikes";
constexpr const char* kCrackComponent = "kamenuka_razlom";

}  // namespace

// Every member below belongs to both instantiations at the end of the file.
#define RACE_RUNNER template <class States, class Shell, class LevelCamera>
#define RUNNER RaceRunner<States, Shell, LevelCamera>

// Without a player state component the runner counts as not playing, so Update and FixedUpdate do
// nothing for its owner.
RACE_RUNNER bool RUNNER::IsPlaying() const {
  const States* states = _playerStates_1.Get();
  return states && states->statePers == kStatePlaying;
}

RACE_RUNNER void RUNNER::SetPlayerState(int state) {
  if (States* states = _playerStates_1.Get()) states->statePers = state;
}

RACE_RUNNER Vector3 RUNNER::Position() const { return transform().position(); }

RACE_RUNNER Vector3 RUNNER::RayOrigin() const {
  const auto* capsule = GetComponent<CapsuleCollider>();
  return capsule ? transform().TransformPoint(capsule->center()) : Position();
}

RACE_RUNNER float RUNNER::PhysicsStep() const { return app().time().fixedDeltaTime(); }
RACE_RUNNER float RUNNER::FrameTime() const { return app().time().deltaTime(); }

// Takes the first hit that passes the filter, so it relies on RaycastAll giving hits in order of
// distance. When nothing passes, `hit` keeps its old content.
RACE_RUNNER bool RUNNER::CastRay(const Vector3& origin, const Vector3& direction, float length,
                                 int layerMask, RaycastHit& hit) const {
  // The null check on `own` matters: without it a runner with no body would match colliders that
  // have no body either, and the ray would pass through them.
  const Rigidbody* own = persRigidbody.Get();
  for (const RaycastHit& h :
       PhysicsWorld::Of(app()).RaycastAll(origin, direction, length, layerMask)) {
    // Pass-through triggers (water, gates, flags) are neither walls, ground nor ceilings.
    if (!h.collider || h.collider->isTrigger() || (own && h.collider->attachedRigidbody() == own))
      continue;
    hit = h;
    return true;
  }
  return false;
}

RACE_RUNNER void RUNNER::SetAnimBool(std::string_view name, bool on) {
  if (Animator* a = anim.Get()) a->SetBool(name, on);
}

RACE_RUNNER void RUNNER::SetCameraHeight(float y) {
  if (LevelCamera* camera = _cameraControl_1.Get()) camera->betheightcam = y;
}

RACE_RUNNER int RUNNER::IndexAmongSiblings(const GameObject& child) {
  const GameObject* parent = child.parent();
  if (!parent) return 0;
  // Names are compared, not addresses: among siblings "Flag", "Save", "Save" both saves give 1, so
  // children that need their own index need distinct names.
  for (size_t i = 0; i < parent->childCount(); ++i)
    if (parent->GetChild(i)->name() == child.name()) return static_cast<int>(i);
  return 0;
}

RACE_RUNNER void RUNNER::CollectTraps() {
  // A list that already has entries is kept, so a repeated call adds no duplicates.
  if (!traps.empty()) return;
  for (GameObject* o : app().scenes().FindGameObjectsWithTag(Tags::kDistanceDisable))
    traps.emplace_back(o);
}

// ---- set-up ----

RACE_RUNNER void RUNNER::Start() {
  // The level character carries every level's controller; the runner belongs to level 6 only.
  if (const auto* sync = app().scenes().template FindObjectOfType<SyncScreept1>();
      sync && sync->levelId != kRaceLevel) {
    // owner_ is still false here, so a contact hook that does reach this component returns at
    // once. A scene with no SyncScreept1 passes the test above and keeps the runner enabled.
    SetEnabled(false);
    return;
  }
  if (!_soundControl_1) _soundControl_1 = GetComponent<SoundControl_1>();
  if (!_cameraControl_1) _cameraControl_1 = GetComponent<LevelCamera>();
  if (!_playerController_1) _playerController_1 = GetComponent<Shell>();
  if (!_playerStates_1) _playerStates_1 = GetComponent<States>();
  if (!view) view = GetComponent<net::NetworkView>();
  if (!persRigidbody) persRigidbody = GetComponent<Rigidbody>();
  if (!anim) anim = gameObject().template GetComponentInChildren<Animator>(true);
  mask = app().layers().GetMask({"Default"});
  // Seeds the previous-frame values. Left at 0, a copy standing at z = 40 would report a move of
  // 40 units in its first frame.
  odlpos = Position().z;
  oldposy = Position().y;

  const net::NetworkView* v = view.Get();
  // Read once and cached for the later hooks; an object without a network view is treated as a
  // copy.
  owner_ = v && v->isMine();
  if (!owner_) {
    SetUpCopy();
    return;
  }
  // The race's own gravity; the next scene load puts the default back.
  PhysicsWorld::Of(app()).SetGravity({0, kGravity, 0});
  startPos = Position();
  startRot = transform().rotation();
  if (!progressBar) progressBar = app().scenes().template FindObjectOfType<ProgressBar>();
  SetUpOwner();
  OnOffTrapDistance1();
}

// Copies of other players follow their owner's stream: no physics of their own.
RACE_RUNNER void RUNNER::SetUpCopy() {
  SoundControl_1* sound = _soundControl_1.Get();
  SetUpRemoteCopy(persRigidbody.Get(), GetComponent<CapsuleCollider>(),
                  sound ? sound->audsourse.Get() : nullptr, SoundControl_1::kOthersVolume);
}

// ---- per frame ----

RACE_RUNNER void RUNNER::Update() {
  // Copies are animated whatever their player state is, while the owner's input stops as soon as
  // the state leaves playing.
  if (!owner_) {
    ClientController();
    return;
  }
  if (IsPlaying()) Control_Bet();
}

// The order counts. EndOfSlide needs the full jump count, so it runs before the input can spend a
// jump, and oldPosSpeed is written last so that ControlInput can still compare z with the previous
// frame.
RACE_RUNNER void RUNNER::Control_Bet() {
  Footsteps();
  EndOfSlide();
  ControlInput();
  oldPosSpeed = Position().z;
}

RACE_RUNNER void RUNNER::Footsteps() {
  // Keeps falling below zero while no step sounds, so the first step after a pause comes without
  // delay.
  timestep -= FrameTime();
  const float z = Position().z;
  RaycastHit ground;
  // The ray comes last because the cheaper tests usually settle it. The 0.01 is per frame: at 100
  // frames per second, moving slower than 1 unit per second makes no sound.
  if (timestep < 0 && !slimeSlide && std::fabs(z - odlpos) > 0.01f &&
      CastRay(RayOrigin(), Vector3::Down(), kStepRay, mask, ground)) {
    // Set afresh, not added to, so a late step is not made up for. At 60 frames per second 0.247 s
    // runs out on the 15th frame, about 0.25 s later.
    timestep = kStepSeconds;
    if (SoundControl_1* sound = _soundControl_1.Get()) sound->PersStep();
  }
  odlpos = z;
}

// A slide that ends in the air goes on until the runner lands (both jumps back).
RACE_RUNNER void RUNNER::EndOfSlide() {
  // slimeGo starts out true, so the first playing frame normally passes here too and clears the
  // animator's slide flag.
  if (jumps == kMaxJumps && slimeGo && !slimeSlide) {
    slimeGo = false;
    SetAnimBool(kSlide, false);
  }
}

RACE_RUNNER void RUNNER::JumpPC() {
  // Keeping 0 of the vertical speed makes a second jump in mid-fall gain as much upward speed as
  // one from the ground.
  if (app().input().GetMouseButtonDown(1) && jumps > 0) Jump(0);
}

// Does not check `jumps` itself: the caller must, as JumpPC does, or the count drops below zero.
RACE_RUNNER void RUNNER::Jump(float verticalKept) {
  Rigidbody* body = persRigidbody.Get();
  if (!body) return;
  Vector3 v = body->velocity();
  // Replaces the vertical speed before the force is added. The force acts over one physics step,
  // so the gain is 5200 × step / mass: with a step of 0.02 s and a mass of 10, 10.4 units per
  // second.
  body->SetVelocity({v.x, verticalKept, v.z});
  body->AddForce({0, kJumpForce, 0}, ForceMode::Force);
  SetAnimBool(kJump, true);
  --jumps;
  if (ParticleEffect* jet = jetFire.Get()) {
    jet->gameObject().SetActive(true);
    jet->Play();
  }
  if (SoundControl_1* sound = _soundControl_1.Get()) sound->Flying();
}

RACE_RUNNER void RUNNER::ClientController() {
  const float dt = FrameTime();
  const Vector3 p = Position();
  // The limit is 0.3 units per second scaled to the frame: at 0.02 s a rise above 0.006 counts.
  // Falling gives a negative difference, so the flag clears at the top of the jump.
  SetAnimBool(kJump, p.y - oldposy > 0.3f * dt);
  ShowRemoteRun(p.z - odlpos, dt);
  odlpos = p.z;
  oldposy = p.y;
}

// Restores the pose and stops the body, nothing more: jumps, speed, the slime flags and the player
// state keep their values.
RACE_RUNNER void RUNNER::ResetP() {
  transform().SetPositionAndRotation(startPos, startRot);
  if (Rigidbody* body = persRigidbody.Get()) {
    body->SetVelocity(Vector3::Zero());
    body->SetAngularVelocity(Vector3::Zero());
  }
  SetAnimBool(kIdle, true);
}

// ---- physics step ----

RACE_RUNNER void RUNNER::FixedUpdate() {
  if (owner_ && IsPlaying()) Go();
}

RACE_RUNNER void RUNNER::RunForward(float direction) {
  Rigidbody* body = persRigidbody.Get();
  if (!body) return;
  // The step is a factor of the velocity itself, so changing the physics rate changes the running
  // speed. At 0.02 s, speed 10 gives 10 × 47 × 0.02 = 9.4 units per second, and 5 in water gives
  // 4.7.
  body->SetVelocity({0, body->velocity().y, speed * kSpeedScale * direction * PhysicsStep()});
}

RACE_RUNNER void RUNNER::HoldStill() {
  if (Rigidbody* body = persRigidbody.Get()) body->SetVelocity({0, body->velocity().y, 0});
}

// Always along +z, also while running back: the course's walls face the start.
RACE_RUNNER void RUNNER::WallTest(float offset) {
  const Vector3 origin = RayOrigin();
  const Vector3 forward = Vector3::Forward();
  RaycastHit hit;
  // Tried in the order middle, lower, upper, stopping at the first hit, and that one collider
  // alone decides what follows.
  const bool hitSomething = CastRay(origin, forward, kWallRay, mask, hit) ||
                            CastRay(origin - Vector3{0, offset, 0}, forward, kWallRay, mask, hit) ||
                            CastRay(origin + Vector3{0, offset, 0}, forward, kWallRay, mask, hit);
  if (!hitSomething) return;
  const GameObject& wall = hit.collider->gameObject();
  // A trap has to be touched for OnCollisionEnter to set the killed state, so the runner is not
  // held short of it.
  if (wall.CompareTag(Tags::kTrap) || wall.CompareTag(Tags::kScore)) return;
  HoldStill();
}

// ---- contacts ----

RACE_RUNNER void RUNNER::LandingTest() {
  // Tells a bump against a ceiling from a landing. Any other contact, a wall at the side included,
  // counts as a landing. This ray uses the all-layers mask, not `mask`.
  if (!CastRay(RayOrigin(), Vector3::Up(), CeilingRay(), Layers::kAllMask, hit1)) {
    // Cleared so that hit1 does not keep the ceiling of an earlier contact.
    hit1 = RaycastHit{};
    jumps = kMaxJumps;
    SetAnimBool(kJump, false);
  }
}

RACE_RUNNER void RUNNER::OnCollisionEnter(const Collision& collision) {
  if (!owner_) return;
  if (GameObject* other = collision.gameObject) {
    if (other->CompareTag(Tags::kTrap)) {
      SetPlayerState(kStateKilled);
    } else if (other->CompareTag(Tags::kSpikes)) {
      // The spikes component sits on the parent of the touched object, unlike the crack's, which
      // is on the object itself.
      if (Component* spikes = ComponentNamed(other->parent(), kSpikesComponent);
          spikes && spikes->HasOperation("Up"))
        spikes->CallOperation("Up");
    } else if (other->CompareTag(Tags::kCrack)) {
      if (Component* crack = ComponentNamed(other, kCrackComponent)) crack->SetEnabled(true);
    }
  }
  // Reached from each branch above, so spikes, cracks and traps give jumps back like plain ground.
  LandingTest();
}

RACE_RUNNER void RUNNER::OnTriggerEnter(Collider& other) {
  if (!owner_) return;
  GameObject& o = other.gameObject();
  if (o.CompareTag(Tags::kWater)) {
    // Set on entry only; OnTriggerStay repeats the water contact but leaves the speed alone.
    speed = kWaterSpeed;
    OnWaterContact();
  } else if (o.CompareTag(Tags::kHeight)) {
    SetCameraHeight(o.transform().position().y);
  } else if (o.CompareTag(Tags::kSave)) {
    OnSave(o);
  } else {
    OnOtherTriggerEnter(o);
  }
}

RACE_RUNNER void RUNNER::OnTriggerStay(Collider& other) {
  if (!owner_) return;
  GameObject& o = other.gameObject();
  if (o.CompareTag(Tags::kSlime)) {
    // Repeated while inside, so leaving one of two overlapping slimes clears the flag only until
    // the next stay call from the other.
    slimeSlide = true;
    slimeGo = true;
    SetAnimBool(kSlide, true);
  } else if (o.CompareTag(Tags::kWater)) {
    OnWaterContact();
  }
}

RACE_RUNNER void RUNNER::OnTriggerExit(Collider& other) {
  if (!owner_) return;
  GameObject& o = other.gameObject();
  // slimeGo stays set on purpose of the slide's end: EndOfSlide clears it once the full jump count
  // is back.
  if (o.CompareTag(Tags::kSlime))
    slimeSlide = false;
  else if (o.CompareTag(Tags::kWater))
    speed = kRunSpeed;
}

RACE_RUNNER const OperationTable* RUNNER::Operations() const {
  using T = RUNNER;
  static const OperationTable table{
      OperationTable::Op("Control_Bet", &T::Control_Bet),
      OperationTable::Op("Go", &T::Go),
      OperationTable::Op("JumpPC", &T::JumpPC),
      OperationTable::Op("JumpPhone", &T::JumpPhone),
      OperationTable::Op("ResetP", &T::ResetP),
      OperationTable::Op("OnOffTrapDistance1", &T::OnOffTrapDistance1),
      OperationTable::Op("ClientController", &T::ClientController),
  };
  return &table;
}

#undef RUNNER
#undef RACE_RUNNER

// The method bodies live in this .cpp, so a new combination of template arguments must be added
// here or it will not link.
template class RaceRunner<PlayerStates_1, PlayerController_1, CameraControl_1>;
template class RaceRunner<PlayerStates_Full1, PlayerController_Full1, CameraControl_Full1>;

}  // namespace romp::game
