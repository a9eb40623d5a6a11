#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/online/LobbyWalkerHook.h"
#include "present/audio/AudioClip.h"

namespace romp {
class Animator;
class AudioSource;
class GameObject;
class Image;
class Rigidbody;
class Transform;
struct Collision;
struct ContactPoint;
class Collider;
}  // namespace romp

namespace romp::game {

class InitializationObjects;
class PersAnimSenderNReseiver;
class SoundController2;
class TriggerControllerInPers;

// The walking third-person character of the hub, the waiting room, the parkour course and the
// duels that walk. The owner's copy reads keyboard and mouse (PC) or touch, walks the body,
// orbits the follow camera, jumps, plays emotions and comes back after falls. Copies owned by
// other players turn this component off: they show only what the position stream and the
// emotion event give them.
//
// Transform fields hold the object whose transform they mean.
class ControllerPersFreeWalk : public LobbyWalkerHook {
 public:
  // The jump: one continuous upward force for one fixed step (take-off speed force * step /
  // mass); a trampoline and the rising water set the vertical speed instead.
  static constexpr float kJumpForce = 4500;
  static constexpr float kBatutSpeed = 17;
  static constexpr float kPersUpSpeed = 10;
  // Q and E turn the camera on a desktop, in degrees per second.
  static constexpr float kKeyTurnSpeed = 120;

  ObjectRef<GameObject> rotCamObject;  // the point the camera looks at
  ObjectRef<Animator> anim;            // the model's animator
  ObjectRef<GameObject> posCamObject;  // "camPos": its local position is the orbit state
  ObjectRef<GameObject> centerPers;    // "CenterPers": the camera pivot
  ObjectRef<GameObject> persAnim;      // the visible model (the animator's object)
  ObjectRef<Image> circle;             // stick base
  ObjectRef<Image> startCircle;        // stick decoration (child 0 of the base)
  ObjectRef<Image> endCircle;          // stick knob (child 1 of the base)
  ObjectRef<AudioSource> audioSource;  // plays the jump sound
  AudioClipPtr audioJump;
  float fallDeep = 2;
  float xSpawnInFall[2] = {-84.3f, -79};
  float ySpawnInFall = 3;
  float zSpawnInFall[2] = {107.5f, 114};
  float speedRotX = 16;
  float speedPosX = 3;
  Vector2 touchStartL;            // (0, 0): no stick touch in progress
  ObjectRef<GameObject> camera1;  // "Main Camera"
  ObjectRef<Rigidbody> rigidbody1;
  Vector2 oldpos;
  float currentAnimSpeedX = 0;
  bool PC = false;
  float oldMousePosX = 0;
  float oldMousePosY = 0;
  float weitToJump = 0;
  int states = 1;  // 1 active, 0 stopped
  bool canJump = true;
  ObjectRef<InitializationObjects> initializationObjects;
  bool fallDetector = true;
  float persRotSpeed = 15;  // radians per second
  ObjectRef<TriggerControllerInPers> triggerController;
  int maskWalkRay = -1;  // layers the walking obstacle ray tests
  ObjectRef<PersAnimSenderNReseiver> persAnimSender;
  bool stopEmotion = true;
  float zed = 0;
  float ygr = 0;

  // ---- operations ----
  void Jump() override;
  void GotoSpawn(bool bomb);
  void ReturnToStartPosition();
  void Respawn1();
  void StopedPers(bool stp, bool boom);
  void PersUp();
  void Batut();
  void FallFloorChangeValue(int num);
  void EmotionCharacter(int e) override;
  void SetFallBack(float deep, const Vector3& at) override;
  void EmotionCancel();

  // ---- the rules, as plain functions (the controllers use them; tests read them) ----
  // One orbit step with input u: returns the anchor's new local position and updates zed and
  // ygr. The camera is pulled back most at mid height.
  static Vector3 OrbitUpdate(const Vector3& anchorLocal, float u, float deltaTime, float& zed,
                             float& ygr);
  // The stick offset of a left-half touch: (start - position) * 0.009, at most length 1.
  static Vector2 StickOffset(Vector2 touchStart, Vector2 touchPosition);
  // Where the knob sits for an offset (at most 150 from the base).
  static Vector3 KnobPosition(Vector2 offset);
  // A contact point below the character's y + 0.1 counts as standing on something.
  static bool HasLandingPoint(const std::vector<ContactPoint>& points, float characterY);
  // The text "FallFoorsSync" becomes when tile num falls ("2" at num; out of range: as is).
  static std::string MarkFallenTile(const std::string& floors, int num);

  // ---- engine hooks ----
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  const OperationTable* Operations() const override;

 private:
  bool IsOwnedHere() const;
  bool HandsContacts() const;
  void ControllerPC();
  void ControllerTouch();
  void TurnCameraPC(Transform& pivot);
  void MeasureMovement();
  void WalkAlong(const Vector3& v);
  void TurnModel(const Vector3& v);
  void Orbit(float u);
  void ShowStick(bool on);
  void SetChildActive(size_t index, bool active);
  void PlaceStick(Vector2 screenPoint);
  SoundController2* Bank() const;

  uint64_t jumpListener_ = 0;
  bool mouseSampled_ = false;
  bool mouseTurning_ = false;  // a mouse drag over the 3D view is turning the camera
};

}  // namespace romp::game
