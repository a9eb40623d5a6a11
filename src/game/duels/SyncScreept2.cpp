/*
 * Runs the phases of a duel, intro, play and results, on a clock that the host counts and sends to
 * the others. Update first lets StatesStart react to a changed phase, then States advances the
 * phase in force. The phase in stateTimes can be changed by States, by a host event or by
 * FinishLevelsStates, and StatesStart catches all three by comparing it with stateTimesOld. The
 * rest covers publishing the start values and leaving the room, by the exit button or by a lost
 * connection.
 */
#include "game/duels/SyncScreept2.h"

#include <cmath>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelRules.h"
#include "game/duels/DuelsLevelManager.h"
#include "game/duels/FinishLevelsStates.h"
#include "game/services/PokazInicializationScreept.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {
// Compared with `>` on whole seconds, so the intro ends when the clock reaches 2 and the results
// when it reaches 5.
constexpr int kIntroSeconds = 1;    // the intro ends once the clock is past this
constexpr int kResultsSeconds = 4;  // and the results
constexpr float kLoadDelay = 0.3f;
}  // namespace

bool SyncScreept2::IsHost() const {
  auto* session = net::NetworkSession::Of(app());
  return session && session->client().IsHost();
}

void SyncScreept2::Start() {
  PublishSceneStart();
  ServerTime();
  serverFloatTime = static_cast<float>(serverTime);
  // Starts the two equal, so TimeGo waits for the next change of second before it snaps.
  serverTimeOld = serverTime;
  if (!initialization1) initialization1 = InitializationObjects::Find(app());
  PublishFallFloorLayout();
}

// Every client offers a layout as it arrives and the last write wins, but only while the series
// has not begun and only over the layout this client saw: a late arrival must not put back the
// tiles a running falling-floor duel has broken.
void SyncScreept2::PublishFallFloorLayout() {
  auto* session = net::NetworkSession::Of(app());
  const net::ClientRoom* room = session ? session->client().Room() : nullptr;
  if (!room || BoolOr(room->properties, RoomKeys::kStart, false)) return;
  const net::Value* seen = FindValue(room->properties, RoomKeys::kFallFoorsSync);
  // With no layout in the room yet, an empty value is expected, so the first offer is compared as
  // well.
  const net::PropertyMap expected{{RoomKeys::kFallFoorsSync, seen ? *seen : net::Value()}};
  session->client().SetRoomProperties(
      {{RoomKeys::kFallFoorsSync, net::Value(FallFloorSyncronization())}}, &expected);
}

// The local player's duel state in one update: a fresh wood pattern, no score, no finish.
void SyncScreept2::PublishSceneStart() {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().InRoom()) return;
  // Sent together so that nobody sees the new score beside an old finish. FinishDuel -1 stands for
  // no duel finished.
  session->client().SetLocalPlayerProperties({
      {PlayerKeys::kBlocksNumbers, net::Value(DuelRules::WoodPattern(app().random()))},
      {PlayerKeys::kScore, net::Value(int32_t{0})},
      {PlayerKeys::kCurrentNumberOfCube, net::Value(int32_t{0})},
      {PlayerKeys::kRight, net::Value(int32_t{0})},
      {PlayerKeys::kBombing, net::Value(false)},
      {PlayerKeys::kFinish, net::Value(false)},
      {PlayerKeys::kFinishDuel, net::Value(int32_t{-1})},
  });
}

std::string SyncScreept2::FallFloorSyncronization() {
  return DuelRules::FallFloorLayout(app().random());
}

void SyncScreept2::Update() {
  // Has to come before States: results entered after 30 seconds of play would otherwise start with
  // the clock at 30, past the limit of 4, and the host would end them at once.
  StatesStart();
  States();
}

void SyncScreept2::ServerTime() {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().InRoom()) return;
  // The host adds up frame times and sends an event when the whole second changes: 11.98 + 0.03
  // gives 12.01, so 12 goes out, and the next frames send nothing. The others skip this and take
  // serverTime from OnEvent.
  if (session->client().IsHost()) {
    serverFloatTime += app().time().deltaTime();
    const int whole = static_cast<int>(std::trunc(serverFloatTime));
    if (whole != serverTime) {
      serverTime = whole;
      session->client().RaiseEvent(EventCodes::kDuelPhaseClock,
                                   net::Value(net::ValueArray{net::Value(int32_t{serverTime}),
                                                              net::Value(int32_t{stateTimes})}),
                                   true);
    }
  }
  TimeGo();
}

// Snaps to the whole seconds for the first second of the scene (and one snap more), then runs
// on local frame time from the last phase change.
void SyncScreept2::TimeGo() {
  startToSynchro -= app().time().deltaTime();
  if (canSynchro && serverTime != serverTimeOld) {
    SynchroTime = static_cast<float>(serverTime);
    serverTimeOld = serverTime;
    if (startToSynchro < 0) canSynchro = false;
  }
  // Once canSynchro is off, the host's seconds no longer correct this value; ResetPhaseClock still
  // sets it to zero.
  SynchroTime += app().time().deltaTime();
}

void SyncScreept2::ResetPhaseClock() {
  serverFloatTime = 0;
  serverTime = 0;
  SynchroTime = 0;
  timeInTaimer = 0;
  // Arms the end of play again, which States uses up once per play phase.
  oneSendFinish = true;
}

void SyncScreept2::StatesStart() {
  if (stateTimes == stateTimesOld) return;
  // Entering the intro also takes back the local player's finish, so the last duel's flag does not
  // count in the new one.
  if (stateTimes == kIntro) {
    ResetPhaseClock();
    if (InitializationObjects* registry = initialization1.Get())
      if (GameObject* o = registry->finishLevelsStates.Get())
        if (auto* results = o->GetComponent<FinishLevelsStates>()) results->CancelFinishPropertie();
  } else if (stateTimes == kResults) {
    ResetPhaseClock();
  }
  stateTimesOld = stateTimes;
}

void SyncScreept2::States() {
  switch (stateTimes) {
    case kIntro:
      ServerTime();
      if (IsHost() && serverTime > kIntroSeconds) {
        // Without the reset, play would begin at second 2 and a 30 second duel would open at 28.
        ResetPhaseClock();
        stateTimes = kPlay;
      }
      break;
    case kPlay:
      ServerTime();
      timeInTaimer = timeForLevel - serverTime;
      if (Text* label = textTimer.Get()) label->SetText(std::to_string(std::max(timeInTaimer, 0)));
      // Clients end play on their own here, without waiting for the host to say so. The flag keeps
      // later frames from repeating the call while the time stays at or below zero.
      if (timeInTaimer <= 0 && oneSendFinish) {
        oneSendFinish = false;
        EndOfPlay();
      }
      break;
    case kResults:
      ServerTime();
      if (IsHost() && serverTime > kResultsSeconds) {
        if (InitializationObjects* registry = initialization1.Get())
          if (GameObject* o = registry->duelsLevelManager.Get())
            if (auto* manager = o->GetComponent<DuelsLevelManager>()) manager->StartNextLevel(true);
        // The next Update finds the phase changed, resets the clock and clears the finish.
        stateTimes = kIntro;
      }
      break;
    default:
      break;  // the waiting room: no clock, no events
  }
}

// Leads to the same results as a duel that everyone finished, and FinishStateGo moves the phase
// on.
void SyncScreept2::EndOfPlay() {
  InitializationObjects* registry = initialization1.Get();
  GameObject* o = registry ? registry->finishLevelsStates.Get() : nullptr;
  if (auto* results = o ? o->GetComponent<FinishLevelsStates>() : nullptr) results->FinishStateGo();
}

void SyncScreept2::OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) {
  if (code != EventCodes::kDuelPhaseClock) return;
  auto* session = net::NetworkSession::Of(app());
  if (!session || session->client().IsHost()) return;  // the host keeps its own clock
  // The phase steers the whole scene, so it is accepted from the current host alone, and
  // ReadPhaseClock has to recognise the payload before anything is stored.
  if (sender != session->client().HostNumber()) {
    DropPhaseClock("not from the host", sender);
    return;
  }
  const std::optional<DuelRules::PhaseClock> clock = DuelRules::ReadPhaseClock(payload);
  if (!clock) {
    DropPhaseClock("not [seconds, phase -1 to 2]", sender);
    return;
  }
  serverTime = clock->seconds;
  // Kept in step although only a host counts with it: a client that becomes host carries on from
  // the last second it received.
  serverFloatTime = static_cast<float>(clock->seconds);
  stateTimes = clock->phase;
}

void SyncScreept2::DropPhaseClock(const std::string& why, uint32_t sender) {
  ++droppedPhaseClocks;
  app().log().Warning("SyncScreept2: dropped a phase clock from player " + std::to_string(sender) +
                      " (" + why + "), " + std::to_string(droppedPhaseClocks) + " so far");
}

void SyncScreept2::ButtonX() {
  if (!usePaletDisconnect) return;
  // Cleared first, as it does three jobs: it blocks a second press, sends OnDisconnected straight
  // to the entry scene and stops a pause from disconnecting.
  usePaletDisconnect = false;
  if (auto* session = net::NetworkSession::Of(app()); session && session->client().InRoom())
    session->DestroyPlayerObjects(session->client().LocalPlayerNumber());
  if (auto* adverts = PokazInicializationScreept::Find(app())) adverts->ZapuskInInvoke();
  StartRoutine(DisconnectAndLoad());
}

Routine SyncScreept2::DisconnectAndLoad() {
  auto* session = net::NetworkSession::Of(app());
  if (session && session->client().IsConnected() && session->client().InRoom()) {
    // Leaving takes time, so the routine waits frame by frame until the client is out of the room
    // before it schedules the scene change. Outside a room it goes straight to the delayed load.
    session->client().LeaveRoom(true);
    while (session->client().InRoom()) co_await NextFrame{};
  }
  Invoke("InvokeLoadScene", kLoadDelay);
}

void SyncScreept2::InvokeLoadScene() { app().scenes().LoadScene(Scenes::kEntry); }

void SyncScreept2::OnDisconnected(net::DisconnectCause) {
  // An unexpected loss shows the panel; after ButtonX, or without a panel, the entry scene loads
  // at once.
  if (GameObject* panel = panelDisconnect.Get(); panel && usePaletDisconnect)
    panel->SetActive(true);
  else
    InvokeLoadScene();
}

void SyncScreept2::OnApplicationPause(bool paused) {
  // Returning from a pause does nothing here; going into one disconnects when DisconnectInPause is
  // set and the player is not already leaving.
  if (!paused || !usePaletDisconnect || !DisconnectInPause) return;
  if (auto* session = net::NetworkSession::Of(app())) session->client().Disconnect();
}

// Invoke and the exit button reach these methods by their text names, so a renamed entry needs its
// callers changed too.
const OperationTable* SyncScreept2::Operations() const {
  static const OperationTable table{
      OperationTable::Op("ButtonX", &SyncScreept2::ButtonX),
      OperationTable::Op("InvokeLoadScene", &SyncScreept2::InvokeLoadScene),
      OperationTable::Op("ServerTime", &SyncScreept2::ServerTime),
  };
  return &table;
}

}  // namespace romp::game
