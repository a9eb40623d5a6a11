#include "game/levels/CameraControl_1.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

namespace {

// The room's "Bet" (the start row of the obstacle run), 0 when absent or not a number.
int RoomBet(App& app) {
  auto* session = net::NetworkSession::Of(app);
  const net::ClientRoom* room = session ? session->client().Room() : nullptr;
  if (!room) return 0;
  auto it = room->properties.find(RoomKeys::kBet);
  if (it == room->properties.end() || it->second.Type() != net::ValueType::Int) return 0;
  return it->second.AsInt();
}

}  // namespace

const OperationTable* CameraControl_1::Operations() const {
  static const OperationTable table{
      {OperationTable::Op("BetStartPosCamera", &CameraControl_1::BetStartPosCamera)},
      CameraControl::Operations()};
  return &table;
}

void CameraControl_1::BeforeSetUp() { betheightcam = CharacterPosition().y + kRaceStartRise; }

void CameraControl_1::AfterSetUp() {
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
  GameObject* row = ClampedChild(kRowsName, RoomBet(app()));
  if (!row) return;
  startCameraPosition = RaceStartAbove(*row);
  cameraPosition->transform().SetPosition(startCameraPosition);
}

}  // namespace romp::game
