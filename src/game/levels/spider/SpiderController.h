#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace romp {
class Animator;
class GameObject;
class LineRenderer;
class Rigidbody;
class Transform;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class PlayerStates_1;
class SoundControl_1;

// The character controller of the "Grab" level (level number 4): a tap shoots a web at the
// ceiling above a spot ahead, holding pulls the character up and forward (faster while it is
// behind the anchor, slower past it), letting go throws it on with half its rise. Hands take
// turns with every shot that holds. The shell calls `ControlSpider` every frame while the
// player plays and `ResetP` on revival; other players' copies redraw their web from how they
// rise.
class SpiderController : public Component {
 public:
  static constexpr int kLevel = 4;
  // Animator parameters: the right or the left hand shoots, the swing's blend.
  static constexpr const char* kRightHand = "pra";
  static constexpr const char* kLeftHand = "lev";
  static constexpr const char* kBlend = "blend";
  // Remote copies show at most this much swing.
  static constexpr float kCopyBlendMax = 0.9f;
  // How far (in the hand's parent's units) the shooting hand reaches up at full swing.
  static constexpr float kHandReach = 0.8f;

  ObjectRef<Animator> characterAnimator;
  ObjectRef<GameObject> pravayaRuka;  // right hand: the web's near end after a right-hand shot
  ObjectRef<GameObject> levayaRuka;   // left hand
  ObjectRef<SoundControl_1> _soundControl_1;
  ObjectRef<Rigidbody> persRigidbody;
  Vector3 startPos;
  Quaternion startRot;
  ObjectRef<net::NetworkView> view;
  ObjectRef<PlayerStates_1> _playerStates;
  float forcee = 0;                  // climb strength chosen from the web's length
  float speeedl = 10;                // forward speed term
  Vector3 ceplalka;                  // the web's anchor
  ObjectRef<LineRenderer> pautinka;  // the web line
  bool prav = false;                 // the next shot that holds uses the right hand
  float dist = 0;                    // current web length
  float oldY = 0;                    // previous height (remote copies)
  bool pautinaClienta = true;        // remote copy: ready to show the next web
  float dalnostVistrela = 5;         // how far ahead the start web of a life aims
  bool inTapAction = true;           // shoot the start web on the next control frame
  float blend1 = 0;                  // swing animation, 0 to 1

  void Start() override;
  void Update() override;

  // The owner's control while playing.
  void ControlSpider();
  // The start web, once after set-up and after every revival.
  void inTapAnim();
  // A remote copy's web from its observed rise.
  void Control_SpiderClient();
  void AnimationBlended();
  // Revival: back to the start pose with a fresh start web to come.
  void ResetP();

  // Shoots a web from `ahead` units forward; true when it found a ceiling.
  bool ShootWeb(float ahead);
  bool IsOwner() const { return owner_; }
  // The hand the web hangs from: the hand of the last shot that held.
  Transform* WebHand() const;

  const OperationTable* Operations() const override;

 private:
  void Hang(float dt);
  void Fly(float dt);
  void LetGo();
  // The hand that holds a shot now (by `prav`), set on the animator, then `prav` flips.
  void TakeTurn();
  void SetHands(bool right, bool left);
  void RaiseHand(Transform* hand, Vector3 rest, bool raised) const;
  static Transform* WorldHand(GameObject* hand);
  Vector3 Position() const;

  bool owner_ = true;
  bool lastRight_ = false;     // the hand of the last shot that held
  bool copyAnchored_ = false;  // remote copy: this rise found a ceiling
  Vector3 rightRest_, leftRest_;
};

}  // namespace romp::game
