#pragma once

#include "game/levels/CameraControl.h"

namespace romp::game {

// The follow camera of the long race course's runner. It starts above the furthest checkpoint
// stored for this course, and snaps to the runner after a respawn far away instead of
// gliding there.
class CameraControl_Full1 : public CameraControl {
 public:
  static constexpr const char* kCheckpointsName = "Saves";

  // Level 6 only: start pose and camera height above checkpoint `i` of "Saves"; a negative i
  // takes the stored "scalePosBet". The runner calls it at every checkpoint it reaches. The
  // anchor is not moved here: the next frames bring it there.
  void BetStartPosCamera(int i);

  const OperationTable* Operations() const override;

 protected:
  void AfterSetUp() override;
  bool SnapsWhenFar() const override { return true; }
};

}  // namespace romp::game
