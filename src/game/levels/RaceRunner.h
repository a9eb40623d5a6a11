#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/core/Tags.h"
#include "physics/RaycastHit.h"

namespace romp {
class Animator;
class GameObject;
class ParticleEffect;
class Rigidbody;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class ProgressBar;
class SoundControl_1;

// What the party runner and the course runner share. The course runs along world +z; the
// runner writes its z velocity every physics step (x always 0) and leaves y to gravity and its
// jumps. It acts only on the owner's copy and only while its player state is 1 (playing); the
// other players' copies are moved by their network stream and only animated here.
//
// States: the player state component (`statePers`), Shell: the level control shell,
// LevelCamera: the level camera (`betheightcam`). It is a race level's runner only in a scene
// of level number 6. Both variants are instantiated in RaceRunner.cpp.
//
// Transform fields hold the object whose transform they mean.
template <class States, class Shell, class LevelCamera>
class RaceRunner : public Component {
 public:
  // Animator parameters.
  static constexpr const char* kIdle = "idle";
  static constexpr const char* kJump = "jump";
  static constexpr const char* kSlide = "slide";

  // Player states the runner reads and sets (the same numbers in both state machines).
  static constexpr int kStatePlaying = 1;
  static constexpr int kStateKilled = 2;
  static constexpr int kStateFinished = -1;

  // The level number of the race scenes (party "Run" and the race checkpoint course).
  static constexpr int kRaceLevel = 6;

  static constexpr float kGravity = -30;
  static constexpr float kRunSpeed = 10;
  static constexpr float kWaterSpeed = 5;
  // Velocity along z is speed × this × the physics step.
  static constexpr float kSpeedScale = 47;
  static constexpr float kJumpForce = 5200;
  static constexpr int kMaxJumps = 2;
  static constexpr float kStepRay = 0.65f;
  static constexpr float kStepSeconds = 0.247f;
  static constexpr float kWallRay = 0.25f;
  static constexpr float kWallRayOffset = 0.33f;

  ObjectRef<Rigidbody> persRigidbody;  // the object's
  bool PCcontrol = false;              // mouse instead of touch
  ObjectRef<Animator> anim;            // the object's (or a child's) when left empty
  float speed = kRunSpeed;             // kWaterSpeed in water
  bool stop = true;                    // the player holds the runner
  RaycastHit hit1;                     // the last ceiling ray
  int jumps = kMaxJumps;               // jumps left before landing
  ObjectRef<ParticleEffect> jetFire;   // started on every jump
  bool slimeSlide = false;             // inside a slime trigger
  bool slimeGo = true;                 // the forced slide is in force
  int mask = 1;                        // step and wall rays: layer "Default"
  float timestep = 0;                  // until the next footstep may sound
  float odlpos = 0;                    // z at the previous frame
  float oldposy = 0;                   // y at the previous frame
  Vector3 startPos;                    // where a revived runner is put
  Quaternion startRot;
  ObjectRef<net::NetworkView> view;           // the object's
  std::vector<ObjectRef<GameObject>> traps;   // switched by distance; empty: "DistanceDisable"
  ObjectRef<SoundControl_1> _soundControl_1;  // the object's
  ObjectRef<LevelCamera> _cameraControl_1;    // the object's
  ObjectRef<Shell> _playerController_1;       // the object's
  ObjectRef<States> _playerStates_1;          // the object's
  float oldPosSpeed = 0;                      // z at the previous frame (idle detection)
  ObjectRef<ProgressBar> progressBar;         // the scene's, if it has one

  // ---- operations ----
  void Control_Bet();
  virtual void Go() = 0;
  void JumpPC();
  virtual void JumpPhone() = 0;
  void ResetP();
  virtual void OnOffTrapDistance1() = 0;
  void ClientController();

  // The local player owns this runner (decided at set-up).
  bool IsOwner() const { return owner_; }
  bool IsPlaying() const;
  // Where the rays start: the middle of the runner's capsule (the transform sits at the feet).
  Vector3 RayOrigin() const;

  // ---- engine hooks ----
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  const OperationTable* Operations() const override;

 protected:
  // ---- what the variants differ in ----
  // Length of the upward landing ray.
  virtual float CeilingRay() const = 0;
  // The owner's extra set-up, before the first distance switching.
  virtual void SetUpOwner() {}
  // Control_Bet after the slide end: jump input, idle detection, the variant's extras.
  virtual void ControlInput() = 0;
  // Copies: the horizontal part of the observed motion (dz this frame).
  virtual void ShowRemoteRun(float dz, float dt) = 0;
  // "Save" and the variant's own triggers (tags the shared part does not know).
  virtual void OnSave(GameObject& flag) = 0;
  virtual void OnOtherTriggerEnter(GameObject& /*other*/) {}
  // A water trigger touched the runner this physics step (its entry or a stay).
  virtual void OnWaterContact() {}

  // ---- shared pieces ----
  // Jumps now: vertical velocity to `verticalKept`, the upward force, effect and sound.
  void Jump(float verticalKept);
  // Velocity (0, vy, forward) where forward is speed × 47 × step × `direction`.
  void RunForward(float direction);
  void HoldStill();
  // The three +z rays; a hit on a collider tagged neither "trap" nor "score" stops the runner
  // horizontally (vertical kept).
  void WallTest(float offset);
  // Jumps come back when nothing is right overhead.
  void LandingTest();
  void SetAnimBool(std::string_view name, bool on);
  void SetCameraHeight(float y);
  // Index of `child` among its parent's children (the first child of the same name); 0 for a
  // root object.
  static int IndexAmongSiblings(const GameObject& child);
  // The "DistanceDisable" objects of the scene, when `traps` was left empty.
  void CollectTraps();
  Vector3 Position() const;
  // Nearest hit of a ray on a solid collider that is not the runner's own body.
  bool CastRay(const Vector3& origin, const Vector3& direction, float length, int layerMask,
               RaycastHit& hit) const;
  float PhysicsStep() const;
  float FrameTime() const;
  void SetPlayerState(int state);

 private:
  void Footsteps();
  void EndOfSlide();
  void SetUpCopy();

  bool owner_ = false;
};

}  // namespace romp::game
