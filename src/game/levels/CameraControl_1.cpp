/*
 * Gives the shared camera its party start pose: the base set-up calls the two hooks around its own
 * anchor placement, and what they store is what a revival restores.
 */
#include "game/levels/CameraControl_1.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

const OperationTable* CameraControl_1::Operations() const {
  static const OperationTable table{
      {OperationTable::Op("BetStartPosCamera", &CameraControl_1::BetStartPosCamera)},
      CameraControl::Operations()};
  return &table;
}

void CameraControl_1::BeforeSetUp() { betheightcam = CharacterPosition().y + kRaceStartRise; }

void CameraControl_1::AfterSetUp() {
  // Read after the base has placed the anchor for levels 1 and 2, so revival returns to that
  // adjusted spot.
  startCameraPosition = cameraPosition->transform().position();
  int level = LevelNumber();
  if (level == Modes::kFly || level == Modes::kTurn) {
    oldobj = startCameraRotation = CharacterPosition();
    LookAtPoint(oldobj);
  }
  BetStartPosCamera();
}

void CameraControl_1::BetStartPosCamera() {
  if (LevelNumber() != Modes::kRun || !cameraPosition) return;
  GameObject* row = ClampedChild(kRowsName, RoomIntOr(app(), RoomKeys::kBet, 0));
  if (!row) return;
  // Replaces the pose saved in `AfterSetUp`; a row at y 2, z 10 gives y 3.5, z 9.9.
  startCameraPosition = RaceStartAbove(*row);
  cameraPosition->transform().SetPosition(startCameraPosition);
}

}  // namespace romp::game
