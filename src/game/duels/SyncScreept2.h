#pragma once

#include <cstdint>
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

class InitializationObjects;

// The duels' phase clock, one per duels scene. The host counts the seconds of the running
// phase and sends them with the phase in event 88; the others copy both. Phases: -1 the
// waiting room, 0 a duel's intro, 1 its play, 2 its results. Duel games read `stateTimes`
// (their host logic runs only in phase 1), `timeInTaimer` and `SynchroTime`.
class SyncScreept2 : public NetworkListener<SharedClock> {
 public:
  static constexpr int kIdle = -1;
  static constexpr int kIntro = 0;
  static constexpr int kPlay = 1;
  static constexpr int kResults = 2;

  bool usePaletDisconnect = true;
  ObjectRef<GameObject> panelDisconnect;
  float serverFloatTime = 0;
  int serverTime = 0;
  int serverTimeOld = 0;
  float SynchroTime = 0;
  float startToSynchro = 1;
  bool canSynchro = true;
  int timeInTaimer = 0;
  int timeForLevel = 30;
  ObjectRef<Text> textTimer;
  int stateTimes = kIdle;
  int stateTimesOld = kIdle;
  bool oneSendFinish = true;
  ObjectRef<InitializationObjects> initialization1;
  bool DisconnectInPause = true;

  // Event 88s dropped: sent by a player that is not the host, or not a phase clock.
  int droppedPhaseClocks = 0;

  float SharedTime() const override { return SynchroTime; }
  bool IsDuelClock() const override { return true; }

  // One clock step: the host counts and sends event 88 on each new whole second; everyone
  // then runs the smoothed clock.
  void ServerTime();
  void TimeGo();
  // What entering a new phase resets (run before States each frame).
  void StatesStart();
  void States();
  // A fresh falling-floor layout.
  std::string FallFloorSyncronization();
  // The exit button: leaves the room and goes back to the entry scene.
  void ButtonX();
  void InvokeLoadScene();

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) override;
  void OnDisconnected(net::DisconnectCause cause) override;
  const OperationTable* Operations() const override;

 private:
  bool IsHost() const;
  void ResetPhaseClock();
  void PublishSceneStart();
  void PublishFallFloorLayout();
  void EndOfPlay();
  void DropPhaseClock(const std::string& why, uint32_t sender);
  Routine DisconnectAndLoad();
};

}  // namespace romp::game
