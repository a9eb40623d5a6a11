#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "physics/RaycastHit.h"

namespace romp {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class SoundControl_1;

// The climber of the "Jump" level (level number 3): it hops from block to block up the tower,
// steered sideways along z by the "Horizontal" axis (A/D, arrows) plus the phone's tilt, and
// jumps on a tap (a left click, or Space) while it may. The shell calls `Control_Jump` every
// frame while the player plays, and `ResetP` on revival; other players' copies only show
// what their stream does (take-offs, running, the lean).
//
// The character's root is turned half round at set-up, so its own -z looks along world +z:
// the steering moves it along its own -z, the obstacle rays look along world z.
class JumpZombieController : public Component {
 public:
  static constexpr int kLevel = 3;
  static constexpr float kGravity = -12.81f;
  // Continuous forces over one physics step (mass 10): 3 and 10 units/s up.
  static constexpr float kStartHop = 1500;
  static constexpr float kJumpForce = 5000;
  static constexpr float kSteerSpeed = 7;  // units/s at a full axis or tilt
  static constexpr float kTiltGain = 4;    // full tilt speed at a quarter of gravity
  static constexpr float kLean = -11;      // model yaw in degrees per unit/s of steering
  static constexpr float kGroundRay = 0.2f;
  static constexpr float kGroundRayRise = 0.1f;
  static constexpr float kGroundRayOffset = 0.23f;  // ahead and behind along z
  static constexpr float kWallRay = 0.4f;
  static constexpr float kWallRayLow = 0.25f;
  static constexpr float kWallRayHigh = 0.75f;
  // Animator parameters.
  static constexpr const char* kSpeed = "speed";
  static constexpr const char* kTakeOff = "polet";

  ObjectRef<Animator> characterAnimator;            // the object's when left empty
  ObjectRef<Animator> characterAnimatorAdditional;  // optional second animator
  ObjectRef<SoundControl_1> _soundControl_1;        // the object's
  ObjectRef<Rigidbody> persRigidbody;               // the object's
  Vector3 startPos;
  Quaternion startRot;
  ObjectRef<net::NetworkView> view;             // the object's
  ObjectRef<GameObject> playerRotationLvLJump;  // the visible model; child 2 when left empty
  float vectorControlLvLJump = 0;               // steering speed this frame
  bool canJump = false;
  float oldPosY = 0;
  float oldPosZ = 0;
  bool flyingNoMine = true;  // copies: ready to show the next take-off
  bool ifImpuls = true;      // give the start hop on the next control frame

  // ---- operations ----
  void Control_Jump();
  void ImpulsInStart();
  void ParentSetter();
  void Jump();
  void Moove();
  void PlayerAnimation();
  void ResetP();

  // The first ground ray that meets solid ground under the feet, if any.
  std::optional<RaycastHit> GroundHit() const;
  // The steering speed of an axis value and a tilt (accelerometer x).
  static float SteeringSpeed(float axis, float tiltX);
  // Whether a sideways ray that met this object stops the steering.
  static bool StopsSteering(const GameObject& touched);
  bool IsOwner() const { return owner_; }

  // ---- engine hooks ----
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const OperationTable* Operations() const override;

 private:
  void SetUpCopy();
  void ShowRemote();
  void TakeOff(float force);
  void SetSpeed(float value);
  void SetModelYaw(float degrees);
  bool CastDown(const Vector3& origin, RaycastHit& hit) const;
  bool WallAhead(float direction) const;

  bool owner_ = false;
  // The world's gravity before the climb set its own; given back when the climber goes.
  std::optional<Vector3> gravityBefore_;
};

}  // namespace romp::game
