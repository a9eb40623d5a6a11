#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace romp {
class Animator;
class Rigidbody;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class PlayerStates_1;
class SoundControl_1;

// The runner of the "Turn" level (level number 2). It runs by itself to its left at `speed`
// while it stands on the path; every tap (primary mouse button, a touch, or Space) swaps its
// heading between yaw 0 (world -x) and yaw 90 (world +z). Below height 0.3 it has fallen off
// the path: the player state becomes 4 once per life. Only the owner's copy runs; every copy
// sets "stoit" from its own motion.
class ZigZagController : public Component {
 public:
  static constexpr int kLevel = 2;
  static constexpr float kGravity = -12.81f;
  static constexpr float kRunSpeed = 5.5f;
  // Below this height the runner is off the path.
  static constexpr float kFallHeight = 0.3f;
  // The ground ray: from this far above the feet, this long.
  static constexpr float kGroundRayAbove = 0.1f;
  static constexpr float kGroundRay = 0.25f;
  // Moving less than this in a physics step counts as standing.
  static constexpr float kStandStill = 0.001f;
  static constexpr float kYawAlongZ = 90;

  // Animator parameters.
  static constexpr const char* kLeft = "left";
  static constexpr const char* kRight = "right";
  static constexpr const char* kStoit = "stoit";

  ObjectRef<SoundControl_1> _soundControl_1;  // the object's
  ObjectRef<PlayerStates_1> _playerStates_1;  // the object's
  ObjectRef<Rigidbody> persRigidbody;         // the object's
  Vector3 startPos;                           // the pose a revival puts it back to
  Quaternion startRot;
  ObjectRef<net::NetworkView> view;  // the object's
  bool pravo = false;                // heading: false yaw 0 (-x), true yaw 90 (+z)
  float razvorot = 0;                // yaw in degrees
  bool raz = true;                   // the fall of this life is still to be reported
  Vector3 oldpos;                    // position at the previous physics step
  ObjectRef<Animator> anim;          // the object's when left empty
  float speed = kRunSpeed;

  // ---- operations ----
  // Every frame while playing (the shell calls it): the fall test and the taps.
  void Control_Zigzag();
  // Every physics step on every copy: "stoit" from the motion since the last step.
  void ClientController();
  // Revival: at the start pose, heading -x, standing still.
  void ResetP();

  bool IsOwner() const { return owner_; }
  bool IsPlaying() const;
  // The runner stands on the path (the ground ray meets a solid collider).
  bool OnGround() const;

  // ---- engine hooks ----
  void Start() override;
  void FixedUpdate() override;
  const OperationTable* Operations() const override;

 private:
  void RunOn();
  void KeepOnlyFall();
  bool TappedThisFrame() const;
  void SetUpCopy();

  bool claimed_ = false;  // set up as this scene's level controller
  bool owner_ = false;
  bool wasOnGround_ = false;
};

}  // namespace romp::game
