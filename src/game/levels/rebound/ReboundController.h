#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace romp {
class Animator;
class Collider;
class GameObject;
class ParticleEffect;
class Rigidbody;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class PlayerController_1;
class SoundControl_1;

// The climber of the "Leap" level (level 5): every tap pushes the character up and toward the
// wall it faces, a wall's "blok" trigger turns it about and sends it back across the shaft. The
// shell calls `Control_Rebound` every frame while the player plays and `ResetP` on revival; the
// motion value for the animation runs on every copy, the take-off on other players' copies is
// read from their rise.
class ReboundController : public Component {
 public:
  static constexpr int kLevel = 5;
  // Animator parameters.
  static constexpr const char* kTakeOff = "polet";
  static constexpr const char* kWallTouch = "ostkok";
  static constexpr const char* kBlend = "blend";

  static constexpr float kGravity = -20;
  // One push, in the continuous-force mode: with the template's mass 10 and the 0.02 s step
  // it gives 12 units/s up and 6 toward the wall.
  static constexpr float kPushUp = 6000;
  static constexpr float kPushSide = 3000;
  static constexpr float kTurnCooldown = 0.3f;
  static constexpr float kTurnKeeps = 0.85f;  // of the sideways speed, reversed
  static constexpr float kTouchRayRise = 0.5f;
  static constexpr float kTouchRay = 0.9f;
  static constexpr float kTouchCooldown = 0.5f;
  static constexpr float kStartYaw = 90;

  ObjectRef<Rigidbody> persRigidbody;     // the object's
  ObjectRef<Animator> characterAnimator;  // the object's when left empty
  float povorotPersa = kStartYaw;         // yaw in degrees
  bool pravo = true;                      // pushes toward +z (else -z)
  float otschet = 0;                      // wall-turn cooldown
  float ojid = 0;                         // wall-touch animation cooldown
  ObjectRef<ParticleEffect> ogon1;        // the jet of a push
  Vector3 startPos;
  Quaternion startRot;
  ObjectRef<SoundControl_1> _soundControl_1;  // the object's
  ObjectRef<net::NetworkView> view;           // the object's
  float oldPosY = 0;
  bool flyingNoMine = true;  // a copy is ready to show the next take-off
  bool ifImpuls = true;      // push on the next control frame
  float speed = 0;           // smoothed motion value ("blend")
  float oldPos = 0;          // z at the previous frame

  // ---- operations ----
  void Control_Rebound();
  void ResetP();
  // The push of a tap and of the start.
  void Push();
  // Fires the wall-touch animation when a wall comes near.
  void OtskokAnim();

  // The sideways push this facing gives (+z or -z).
  Vector3 PushForce() const;
  // A tap this frame: the primary button, a touch, or Space.
  bool TappedThisFrame() const;
  bool IsOwner() const { return owner_; }

  // ---- engine hooks ----
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
  // Still inside a wall's trigger and facing that wall once the cooldown is over (a second
  // wall met within the cooldown): turn now rather than cling to it.
  void OnTriggerStay(Collider& other) override;
  const OperationTable* Operations() const override;

 private:
  void SetUpCopy();
  void ShowRemoteTakeOff();
  void UpdateMotionValue();
  void TurnAtWall();
  // The nearest collider one of the two side rays meets, if any.
  const Collider* SideRayHit() const;
  void Trigger(const char* name);

  bool owner_ = false;
};

// Adds the climber to the party level character, with the animator parameters it drives, and
// gives it to the shell's slot.
void AddReboundController(GameObject& character, PlayerController_1& shell);

}  // namespace romp::game
