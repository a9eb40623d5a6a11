#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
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

  float SharedTime() const override { return SynchroTime; }
  bool IsDuelClock() const override { return true; }
};

}  // namespace romp::game
