#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "game/core/Tags.h"
#include "game/levels/RaceRunner.h"

namespace romp::game {

class ButtonsFullClicker;
class CameraControl_Full1;
class GuideClickToSave;
class PlayerController_Full1;
class PlayerStates_Full1;

// The runner of the long race checkpoint course (level number 6 in its scene). Two on-screen
// buttons (`ButtonsFullClicker`) move it forward or back, a third jumps; "Save" flags store the
// furthest checkpoint, "Respawn" points are intermediate revival spots, "Finish" ends the run.
// Heavy course objects near the runner are switched on, the rest off, every 0.3 s.
class BetControllerFull
    : public RaceRunner<PlayerStates_Full1, PlayerController_Full1, CameraControl_Full1> {
 public:
  static constexpr float kDistanceBehind = -90;
  static constexpr float kDistanceAhead = 110;
  static constexpr float kScanSeconds = 0.3f;
  static constexpr float kWaterSeconds = 0.3f;
  static constexpr float kCeilingRay = 0.52f;
  // Wall rays below and above while running (the slide uses the shared 0.33).
  static constexpr float kRunWallRayOffset = 0.45f;
  // Model yaw facing forward (+z) and back.
  static constexpr float kYawForward = -90;
  static constexpr float kYawBack = 90;
  static constexpr float kButtonDeadZone = 0.1f;
  static constexpr float kRemoteMoveRate = 0.2f;

  int oldP = 0;  // index of the last checkpoint announced with a sound
  float timerOnOffObjectDistance = 0;
  float timerWaterSpeed = 0;
  ObjectRef<ButtonsFullClicker> buttonsClicker;  // the scene's
  ObjectRef<GameObject> persRot;                 // the visible model, turned to the run direction
  float rotPersFloat = kYawForward;
  ObjectRef<GuideClickToSave> guideClick;  // the scene's
  bool mine = false;                       // the local player owns this runner

  void Go() override;
  void JumpPhone() override;
  void OnOffTrapDistance1() override;

  void Update() override;

 protected:
  float CeilingRay() const override { return kCeilingRay; }
  void SetUpOwner() override;
  void ControlInput() override;
  void ShowRemoteRun(float dz, float dt) override;
  void OnSave(GameObject& flag) override;
  void OnOtherTriggerEnter(GameObject& other) override;
  void OnWaterContact() override { timerWaterSpeed = kWaterSeconds; }

 private:
  void EaseYawTo(float target, float dt);
  void ApplyYaw();
  void Finish();
};

}  // namespace romp::game
