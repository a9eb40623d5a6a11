#pragma once

#include <string_view>

#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"
#include "game/match/LevelCharacterHooks.h"

namespace romp {
class GameObject;
}  // namespace romp

namespace romp::game {

class SyncScreept1;

// The follow camera of a level character, shared by `CameraControl_1` (party levels) and
// `CameraControl_Full1` (the long race course). It moves two scene objects: the anchor
// "pos_cam" (the camera's position) and the pivot "rot_cam" under it (the camera's aim). Each
// level number (`SyncScreept1::levelId`) has its own rule; only the owner's copy sets up and
// moves the camera, the player states call `MoveCamera` every frame and `ResetPosition` on
// revival (through the character hooks).
//
// Transform fields hold the object whose transform they mean.
class CameraControl : public LevelCharacterHooks {
 public:
  static constexpr const char* kAnchorName = "pos_cam";
  static constexpr const char* kPivotName = "rot_cam";
  // Level 7: the character's child that carries the camera spot, when `forcam` is left empty.
  static constexpr const char* kSpotName = "forcam";
  static constexpr float kRaceCameraHeight = -6.72f;
  // Above the checkpoint and a little behind it, where the race camera starts.
  static constexpr float kRaceStartRise = 1.5f;
  static constexpr float kRaceStartBack = 0.1f;
  // The course's race camera jumps to a target further away than this instead of gliding.
  static constexpr float kRaceSnapDistance = 5;

  ObjectRef<GameObject> cameraPosition;    // the anchor "pos_cam"
  ObjectRef<GameObject> cameraRotation;    // the pivot "rot_cam" (levels 1, 2, 5, 7)
  Vector3 oldobj;                          // smoothed look-at point (levels 1, 2)
  Vector3 startCameraPosition;             // anchor position restored on revival
  Vector3 startCameraRotation;             // look-at point restored on revival (levels 1, 2)
  ObjectRef<SyncScreept1> syncScreept1;    // found in the scene when left empty
  float betheightcam = kRaceCameraHeight;  // race camera height (world y); the runner writes it
  ObjectRef<GameObject> forcam;            // camera spot carried by the character (level 7)

  // One frame of the level's camera rule.
  void MoveCamera() override;
  // Revival: the anchor goes back to its start (not on level 7, whose camera follows `forcam`).
  void ResetPosition() override;
  // Level 7: the anchor rides on `forcam` while the character is above the water line.
  void IslandCamera();

  // The level number of this scene, 0 without a synchroniser.
  int LevelNumber() const;
  // Whether this copy is the local player's character (a character with no network view is
  // a local one).
  bool IsOwnCharacter() const;

  void Start() override;
  const OperationTable* Operations() const override;

 protected:
  // What the two cameras do differently.
  virtual void BeforeSetUp() {}                        // party: race height from the character
  virtual void AfterSetUp() = 0;                       // the start pose and the race start
  virtual bool SnapsWhenFar() const { return false; }  // race: jump to a far target

  // Child `index` of the object named `parent`, with the index clamped to the children there
  // are; null when there is no such object or it has no children.
  GameObject* ClampedChild(std::string_view parent, int index) const;
  // (anchor x, checkpoint y + 1.5, checkpoint z - 0.1).
  Vector3 RaceStartAbove(const GameObject& checkpoint) const;
  Vector3 CharacterPosition() const;
  void LookAtPoint(const Vector3& point);

 private:
  void SetUp();
  void MoveFly(float aimRise);
  void MoveAnchorToward(const Vector3& target, float maxStep);
  void MoveJump();
  void MoveLeap();
  void MoveRun();
};

}  // namespace romp::game
