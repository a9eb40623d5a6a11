/*
 * Turns a checkpoint into the revival pose and running height that the base's race movement and
 * reset read later.
 */
#include "game/levels/CameraControl_Full1.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ProfileKeys.h"

namespace romp::game {

const OperationTable* CameraControl_Full1::Operations() const {
  static const OperationTable table{
      {OperationTable::Op("BetStartPosCamera", &CameraControl_Full1::BetStartPosCamera)},
      CameraControl::Operations()};
  return &table;
}

void CameraControl_Full1::AfterSetUp() { BetStartPosCamera(-1); }

void CameraControl_Full1::BetStartPosCamera(int i) {
  if (LevelNumber() != Modes::kRun || !cameraPosition) return;
  // The -1 from `AfterSetUp` lands here, so set-up resumes at the stored checkpoint.
  if (i < 0) i = app().store().GetInt(ProfileKeys::kScalePosBet);
  GameObject* checkpoint = ClampedChild(kCheckpointsName, i);
  if (!checkpoint) return;
  startCameraPosition = RaceStartAbove(*checkpoint);
  // `MoveRun` takes its height from this field, not the start pose; a checkpoint at y 4 gives 5.5.
  betheightcam = startCameraPosition.y;
}

}  // namespace romp::game
