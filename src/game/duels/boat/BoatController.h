#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class Animator;
class Collider;
class GameObject;
class MeshRenderer;
class Rigidbody;
}  // namespace romp
namespace romp::net {
class NetworkView;
}

namespace romp::game {

class DuelsInterface;
class SoundController2;
class TriggerControllerInPers;

// A player's boat in the boat duel; it works on its owner's client only. Each stroke (a mouse
// button or A/D and the arrows on a desktop, a touch on either half of a phone's screen)
// pushes the boat forward and turns it to one side; every 5 units further from the start give
// 4 points; the finish line is handed to the walking character's trigger handling.
class BoatController : public Component {
 public:
  static constexpr float kStrokeForce = 1200;
  static constexpr float kStrokeSpeedLimit = 2;  // per velocity component, at the stroke only
  static constexpr float kTurnRate = 100;        // degrees per second right after a stroke
  static constexpr float kTurnDecay = 80;        // degrees per second, per second
  static constexpr float kSunkBelow = -0.35f;
  static constexpr float kLiftedTo = 0.35f;
  static constexpr int kDistanceStep = 5;
  static constexpr int kPointsPerStep = 4;
  static constexpr Vector3 kCameraOffset{-0.0496788f, 2.230623f, -2.012608f};
  static constexpr Vector3 kCameraEuler{33.632f, 0, 0};
  static constexpr float kLeft = -1, kRight = 1;

  ObjectRef<Rigidbody> rigidb;
  ObjectRef<GameObject> cam;
  float rotBoat = 0;
  float mnojitel = 0;
  bool PC = false;
  ObjectRef<Animator> animator1;
  Vector3 startPos;
  int dist = kDistanceStep;
  ObjectRef<DuelsInterface> duelsInterface;
  ObjectRef<SoundController2> soundController;
  ObjectRef<TriggerControllerInPers> triggerController;
  ObjectRef<net::NetworkView> view;
  ObjectRef<MeshRenderer> rowerBody;  // painted in the owner's character colours

  // Desktop strokes: the left button (or A, Left) turns left with "L", the right button (or
  // D, Right) turns right with "R".
  void Controller1();
  // Phone strokes: a touch on the left half turns right with "R", on the right half left with
  // "L".
  void ControllerPhone();
  void CamControl();
  void RotateBoat();
  // One stroke turning towards `turn` (kLeft or kRight), shown by the animator's `side`.
  void Stroke(float turn, const char* side);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  bool IsOwnedHere() const;
  void KeepAfloat();
  void ScoreDistance();
};

}  // namespace romp::game
