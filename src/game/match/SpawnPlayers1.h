#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Vector3.h"

namespace romp {
class GameObject;
}

namespace romp::game {

class SyncScreept1;

// Creates the local player's level character over the network, half a second after the scene
// starts, at a spot chosen by the level.
class SpawnPlayers1 : public Component {
 public:
  std::string player = "PlayerLevel";  // the character template's name
  float minZ = 2, maxZ = 5, minX = 2, maxX = 5, minY = -1, maxY = 1;
  ObjectRef<SyncScreept1> syncScreept1;
  Vector3 randPos;
  std::vector<ObjectRef<GameObject>> spawns1;  // start rows of the obstacle run
  ObjectRef<GameObject> islandPos;             // spawn centre of the island level

  // The start row for the room's "Bet": always a row that exists (-1 when there is none).
  static int BetRow(int bet, size_t rows);

  void AllSpawns();
  void SpawnIslandOnline();

  void Start() override;
  const OperationTable* Operations() const override;

 private:
  void Create();
};

}  // namespace romp::game
