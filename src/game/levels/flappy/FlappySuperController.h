#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace romp {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class PlayerController_1;
class SoundControl_1;

// The flyer of the "Fly" level (level number 1). It moves along +z at a fixed pace, set by
// position, so every player flies at the same speed whatever they tap; a tap (a left click or
// Space on a desktop) flaps it up. A flap while falling first halves the fall, so quick taps
// climb faster than slow ones. Other players' copies show a flap whenever they start to rise.
class FlappySuperController : public Component {
 public:
  static constexpr float kFlapForce = 4500;  // continuous force for one physics step
  static constexpr float kForwardSpeed = 6;  // units per second along +z
  static constexpr Vector3 kGravity{0, -12.81f, 0};
  static constexpr float kRiseToShow = 0.001f;  // a copy that rose this much flapped
  static constexpr float kRemoteVolume = 0.4f;  // other players' flaps sound quieter
  static constexpr float kBlendTop = 0.999f;    // "blend" is drawn in [0, kBlendTop]
  static constexpr const char* kFlapTrigger = "polet";
  static constexpr const char* kFlapPose = "blend";

  ObjectRef<Animator> characterAnimator;
  ObjectRef<Animator> characterAnimatorAdditional;
  ObjectRef<SoundControl_1> _soundControl_1;
  ObjectRef<Rigidbody> persRigidbody;
  Vector3 startPos;
  Quaternion startRot;
  ObjectRef<net::NetworkView> view;
  float oldPosY = 0;
  bool flyingNoMine = false;
  // The first flight starts with a flap as every later one does after a revival.
  bool ifImpuls = true;

  // One flap: halve a fall, push up for one step, sound and animate. A tap's flap also picks
  // a new flap pose.
  void Flap(bool fromTap);
  // Every frame while playing (the shell calls it by name).
  void Control_Flappy();
  // Revival: back to the start pose, the next control frame flaps.
  void ResetP();

  void Awake() override;
  void Update() override;
  const OperationTable* Operations() const override;

 private:
  void FirePoses(bool newPose);
  // Other players' copies: a flap shows when the copy starts to rise.
  void ShowRemoteFlap();

  bool owner_ = false;
};

// Adds the flyer to the party level character and sets the shell's slot.
void AddFlappyController(GameObject& character, PlayerController_1& shell);

}  // namespace romp::game
