#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/core/NetworkKeys.h"
#include "physics/RaycastHit.h"

namespace romp {
class Animator;
class GameObject;
class Input;
class ParticleEffect;
class RectTransform;
class Rigidbody;
}  // namespace romp

namespace romp::game {

class LevelScoreHook;
class LvLIslandSpawnIslands;
class PlayerStates_1;
class SoundControl_1;

// The island level's character control (level 7 "Dash"). Standing on an island the player
// holds the primary button, a finger or Space to charge and lets go to leap forward and up;
// the character turns by itself toward the next island. Landing on another island raises the
// streak, falling below height 0 is a fall (player state 4). Other players' copies only show
// the jump from their stream.
class IslandController : public Component {
 public:
  static constexpr int kLevel = Modes::kDash;
  static constexpr float kMaxForce = 150;
  static constexpr float kSpeedForce = 300;  // full charge in half a second
  static constexpr float kGravity = -20;
  static constexpr float kGroundRay = 0.51f;
  static constexpr float kRayOffset = 0.17f;  // the four ground rays around the feet
  // The rays start this far above the feet: a character resting on an island has its feet on
  // the surface, where a ray would start inside the island and miss it.
  static constexpr float kRayLift = 0.1f;
  static constexpr float kTurnSpeed = 10;  // units per second the aim point moves
  static constexpr float kTakeOffRise = 2.5f;
  static constexpr float kCopyRise = 0.1f;    // a copy rising this much in a frame jumps
  static constexpr float kCopyStill = 0.01f;  // and under this it stands
  static constexpr float kBarWidth = 150;
  static constexpr float kBarHeight = 12;
  static constexpr float kJetSecondsPerForce = 1.0f / 200;
  static constexpr const char* kJump = "jump";
  static constexpr const char* kChargeBarName = "ScaleForce";

  ObjectRef<Animator> anim;
  ObjectRef<ParticleEffect> jetFire;
  ObjectRef<LvLIslandSpawnIslands> spawnIslands;
  ObjectRef<SoundControl_1> _soundControl;
  int numberOfIsland = 0;
  ObjectRef<GameObject> loocAtIsl;  // the next island
  float maxForce = 0;
  float speedForce = kSpeedForce;
  Vector3 vecRot;  // the point the character looks at
  Vector3 defPose;
  bool canPersRotare = true;
  bool canPersJump = true;
  ObjectRef<Rigidbody> persRigidbody;
  ObjectRef<PlayerStates_1> _playerStates_1;
  ObjectRef<LevelScoreHook> _playersScore;
  bool mine = false;
  float oldPosY = 0;
  ObjectRef<RectTransform> skaleDownload;
  int oldScoreNumber = 0;
  // Landings on ground whose name is no island number (scene content that breaks the rule);
  // they keep the island the character had.
  int unnumberedLandings = 0;

  // The charge is held: the primary pointer (left mouse button or the first finger) or Space.
  static bool ChargeHeld(const Input& input);
  // The charge bar's local x and size for a charge.
  static Vector2 BarPosition(float force, Vector2 current);
  static Vector2 BarSize(float force);
  // The leap's impulse for a facing and a charge.
  static Vector3 LeapImpulse(const Vector3& forward, const Vector3& up, float force);

  void Island_Controll();
  void RotatePlayer();
  void ResetP();

  void Start() override;
  void Update() override;
  const OperationTable* Operations() const override;

 private:
  void SetUpOwn();
  void CopyFrame();
  // The first of the four ground rays that meets something other than this character.
  bool GroundTest(RaycastHit& hit) const;
  void OnGround(GameObject& ground);
  void Land(GameObject& ground);
  void Charge();
  void Leap();
  void Airborne();
  void ShowCharge();
  void AimAtNext();
  void SetJump(bool on);

  bool heldBefore_ = false;
};

}  // namespace romp::game
