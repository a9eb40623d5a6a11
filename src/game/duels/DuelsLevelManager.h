#pragma once

#include <optional>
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

// A series chosen for this app (romp --duels): the host publishes it as "Block" instead of a
// drawn one, when it is a valid sequence. One record per app (`app.Get<ChosenDuelSeries>()`).
struct ChosenDuelSeries {
  std::string block;
};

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
  // The duel this client runs, as its place in the series (0 to 4); -1 before the first and
  // after the last. A "Finish" counts only for the duel it names.
  int runningDuel = -1;

  // A fresh sequence of five duels (the solo Start button publishes it).
  std::string NumbersOfLevelsSolo();
  // The room's "Block" when it is a sequence of these blocks; none (logged once per value)
  // when absent or malformed.
  std::optional<std::string> RoomBlock();
  // Activates the duel at "CurrentNumberLevel" (the host moves it on first when `nextL`), or
  // the finish room after the fifth.
  void StartNextLevel(bool nextL);

  void OnEnable() override;
  void OnRoomPropertiesChanged(const net::PropertyMap& changed, uint32_t writer) override;
  const OperationTable* Operations() const override;

 private:
  void OnStart();
  void OnCurrentNumberLevel(const net::Value& value);
  void ShowDuelScreen();
  void EndSeries();
  std::string rejectedBlock_;  // the last malformed "Block" logged
};

}  // namespace romp::game
