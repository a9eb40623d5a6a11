/*
 * Picks a start position from the level's rule and creates the networked character there. Start
 * delays AllSpawns, which fills randPos and hands over to Create; the island level skips that path
 * and goes through SpawnIslandOnline, which ends in the same Create.
 */
#include "game/match/SpawnPlayers1.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

// With 4 rows, a bet of 7 gives row 3 and a bet of -2 gives row 0.
int SpawnPlayers1::BetRow(int bet, size_t rows) {
  if (rows == 0) return -1;
  return std::clamp(bet, 0, static_cast<int>(rows) - 1);
}

void SpawnPlayers1::Start() {
  if (!syncScreept1) syncScreept1 = app().scenes().FindObjectOfType<SyncScreept1>();
  // AllSpawns is named by string here and must stay listed under that name in Operations.
  Invoke("AllSpawns", 0.5f);
}

void SpawnPlayers1::AllSpawns() {
  Random& random = app().random();
  // Without a sync object the level counts as 1.
  int levelId = syncScreept1 ? syncScreept1->levelId : 1;
  // z is drawn first, as every rule but the obstacle run uses it.
  float z = random.Range(minZ, maxZ);
  switch (levelId) {
    case Modes::kFly:
      randPos = {0, 1.58f, z};
      break;
    case Modes::kTurn:
      randPos = {random.Range(minX, maxX), 0.5f, z};
      break;
    case Modes::kJump:
      randPos = {3.75f, random.Range(minY, maxY), z};
      break;
    case Modes::kGrab:
      randPos = {0, random.Range(minY, maxY), z};
      break;
    case Modes::kRun: {
      const int bet = RoomIntOr(app(), RoomKeys::kBet, 0);
      // "Bet" comes from the room: a value outside the rows takes the nearest row.
      int row = BetRow(bet, spawns1.size());
      GameObject* start = row >= 0 ? spawns1[static_cast<size_t>(row)].Get() : nullptr;
      Vector3 p = start ? start->transform().position() : Vector3{};
      if (!start) app().log().Error("SpawnPlayers1: no start row for Bet " + std::to_string(bet));
      // Only the row's height and depth are used; x is drawn from the level's own range. With the
      // default limits, a row at z 40 puts the character between 42 and 45.
      randPos = {random.Range(minX, maxX), p.y, p.z + random.Range(minZ, maxZ)};
      break;
    }
    case Modes::kDash:
      return;  // the island level calls SpawnIslandOnline
    default:
      randPos = {random.Range(minX, maxX), random.Range(minY, maxY), z};
      break;
  }
  Create();
}

void SpawnPlayers1::SpawnIslandOnline() {
  Random& random = app().random();
  Vector3 c = islandPos ? islandPos->transform().position() : Vector3{};
  // A random spot in a 2.4 by 2.4 square round the island's centre, 0.9 above it.
  randPos = {c.x + random.Range(-1.2f, 1.2f), c.y + 0.9f, c.z + random.Range(-1.2f, 1.2f)};
  Create();
}

void SpawnPlayers1::Create() {
  auto* session = net::NetworkSession::Of(app());
  if (!session) {
    app().log().Error("SpawnPlayers1: no network session");
    return;
  }
  session->Instantiate(player, randPos, Quaternion{});
}

const OperationTable* SpawnPlayers1::Operations() const {
  static const OperationTable table{
      OperationTable::Op("AllSpawns", &SpawnPlayers1::AllSpawns),
      OperationTable::Op("SpawnIslandOnline", &SpawnPlayers1::SpawnIslandOnline),
  };
  return &table;
}

}  // namespace romp::game
