#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Routine.h"
#include "game/core/NetworkListener.h"
#include "game/core/SharedClock.h"

namespace romp {
class GameObject;
class Text;
}  // namespace romp

namespace romp::game {

// The level synchroniser of a party level or checkpoint course. It owns the shared level clock,
// the room property "ServerTime": whole seconds, counted and published by the host, 0 until the
// first player taps. It also shows the room title and the tap prompt, and handles leaving,
// pausing and a lost connection inside a level.
class SyncScreept1 : public NetworkListener<SharedClock> {
 public:
  float SharedTime() const override { return SynchroTime; }
  float serverFloatTime = 0;  // host: running seconds; others: the last value received
  int serverTime = 0;         // whole seconds as known here
  int serverTimeOld = 0;      // the clock at scene start
  float SynchroTime = 0;      // smooth clock for moving obstacles
  bool canSynchro = true;
  int levelId = 1;  // the mode number of the level this scene holds
  bool moveTime = true;
  int startToSynchro = -1;
  ObjectRef<Text> roomName;
  ObjectRef<GameObject> panelDisconnect;
  bool adsOn = false;
  ObjectRef<GameObject> tapObj;  // "TapText"; child 0 is the players-in-room box
  ObjectRef<Text> textPersInRoom;
  bool ifTaped = false;
  int syncrotimes = 2;
  bool DisconnectInPause = true;

  // The texts shown, read from the game's text tables when the scene starts.
  std::string tapToStart = "Tap to start";
  std::string tap = "Tap!";
  std::string mixedLevels = "Mixed levels";
  // Titles of modes 1 to 7.
  std::array<std::string, 7> modeTitles = {
      "Flapping flying",        "Turn",          "Jump", "Rope flying", "Wall bounce",
      "Running with obstacles", "Island hopping"};

  void ServerTime();
  // Host, as the room moves on to its next scene: the clock goes back to 0 before that scene is
  // loaded, so no client starts the next level on the time of this one.
  void EndLevelClock();
  void StartTime();
  void StartTime1();
  void TimeGo();
  void RoomName();
  void SetFPS();
  void LeaveRoomButton();
  void InvokeLoadScene();
  void OnClickBackToMenu();
  void OnClickRejoinGame();

  // The room's "ServerTime", 0 when absent or not a number.
  int RoomServerTime() const;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnRoomPropertiesChanged(const net::PropertyMap& changed, uint32_t writer) override;
  void OnDisconnected(net::DisconnectCause cause) override;
  const OperationTable* Operations() const override;

 private:
  void ReadTexts();
  Routine DisconnectAndLoad();
  void ShowTapPrompt();
  bool IsHost() const;
};

}  // namespace romp::game
