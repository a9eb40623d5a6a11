#pragma once

#include <string>
#include <vector>

#include "engine/ObjectRef.h"
#include "game/core/NetworkListener.h"

namespace romp {
class GameObject;
}

namespace romp::game {

class InitializationObjects;
class SyncScreept2;

// Runs the room's sequence of five duels: the host draws it at scene start ("Block"), every
// client activates the duel at "CurrentNumberLevel" when the room starts and as the host moves
// it on, and the finish room after the fifth.
class DuelsLevelManager : public NetworkListener<> {
 public:
  static constexpr int kDuelsPerSeries = 5;

  std::vector<ObjectRef<GameObject>> levelsBlocks;  // one per duel; "Block"'s digits index it
  ObjectRef<GameObject> levelWaitingRoom;
  ObjectRef<GameObject> levelFinishRoom;
  ObjectRef<GameObject> buttonStart;
  ObjectRef<SyncScreept2> syncScreept2;
  int currentLevelBlock = 0;
  std::string levelsPlayed;
  ObjectRef<InitializationObjects> initializationObjects;
  bool started = false;
  bool gameEnd = false;
};

}  // namespace romp::game
