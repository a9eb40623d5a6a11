#pragma once

#include <cstdint>

#include "engine/ObjectRef.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/online/LobbyWalkerHook.h"
#include "present/audio/AudioClip.h"

namespace romp {
class Animator;
class AudioSource;
struct Collision;
class GameObject;
class Image;
class Rigidbody;
class Transform;
}  // namespace romp

namespace romp::game {

class LobbyManager5;

// The menu stage's own character: walks by the stick on the left half of a touch screen (or
// W A S D and the arrows), turns the follow camera by the right half (or a mouse drag with a
// button held) and jumps. Only the owner's copy runs it; other copies are kinematic.
// Transform fields hold the object whose transform they mean.
class PersMenuController : public LobbyWalkerHook {
 public:
  static constexpr float kJumpForce = 4000;
  static constexpr float kJumpWindow = 0.03f;
  static constexpr float kStickScale = 0.009f;
  // The anchor's height and depth move together within these ranges.
  static constexpr float kAnchorLowest = 0.2f, kAnchorHighest = 1.6f;
  static constexpr float kAnchorNearest = -1.255f, kAnchorFarthest = -1.6f;

  ObjectRef<GameObject> rotCamObject;
  ObjectRef<Animator> anim;  // float "speedx", bool "Jump"
  ObjectRef<GameObject> posCamObject;
  ObjectRef<GameObject> centerPers;
  ObjectRef<GameObject> persAnim;
  ObjectRef<Image> circle, startCircle, endCircle;
  ObjectRef<AudioSource> audioSource;
  AudioClipPtr audioJump;
  float speedRotX = 16;
  float speedRotY = 0.1f;
  float speedPosX = 3;
  Vector2 touchStartL;
  ObjectRef<GameObject> camera1;
  ObjectRef<Rigidbody> rigidbody1;
  Vector2 oldpos;
  float currentAnimSpeedX = 0, currentAnimSpeedY = 0;
  bool PC = false;
  float oldMousePosX = 0, oldMousePosY = 0;
  ObjectRef<LobbyManager5> lobbyManager5;
  float weitToJump = 0;
  int states = 1;
  bool canJump = true;

  // The anchor's local position after a vertical drag of `amount` (already scaled by the
  // speed and the frame time): height and depth change together, each within its range.
  static Vector3 AnchorAfterDrag(const Vector3& anchorLocal, float amount);
  // The model's forward turned toward a horizontal movement, by at most `maxRadians`.
  static Vector3 FacingToward(const Vector3& forward, const Vector3& movement, float maxRadians);

  void Jump() override;
  void PC_Controller();
  void MobileController();

  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const Collision& collision) override;
  const OperationTable* Operations() const override;

 private:
  void UpdateAnimSpeed();
  void Walk(const Vector3& direction);
  void MoveAnchor(float amount);
  void PlaceCircle(Vector2 screenPoint);
  void ShowCircle(bool on);
  bool mouseTurning_ = false;
  bool mouseSampled_ = false;
};

}  // namespace romp::game
