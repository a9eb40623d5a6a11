/*
 * Runs the level clock that all players share through the room property kServerTime, where 0 means
 * not started. A tap writes 1; the host then counts on and publishes each new whole second, while
 * guests copy the value in OnRoomPropertiesChanged. SynchroTime is the local running time,
 * advanced every frame and set to the shared clock for the first few updates. Update also swaps
 * the waiting prompt for the tap prompt once the clock has started. Leaving goes through a routine
 * that waits for the room to be left before the entry scene is loaded.
 */
#include "game/match/SyncScreept1.h"

#include <cmath>
#include <iterator>
#include <tuple>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "game/core/GameText.h"
#include "game/core/NetworkKeys.h"
#include "game/core/ObjectNames.h"
#include "game/core/ProfileKeys.h"
#include "game/core/RoomValues.h"
#include "game/services/PokazInicializationScreept.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

// Null stands for both no room and an absent key, which lets Start tell an absent clock from one
// at 0.
const net::Value* RoomValue(App& app, const char* key) {
  const net::ClientRoom* room = CurrentRoom(app);
  return room ? FindValue(room->properties, key) : nullptr;
}

}  // namespace

// True only when a session exists, which is why ServerTime and EndLevelClock use the session
// without testing it again.
bool SyncScreept1::IsHost() const {
  auto* session = net::NetworkSession::Of(app());
  return session && session->client().IsHost();
}

int SyncScreept1::RoomServerTime() const { return RoomIntOr(app(), RoomKeys::kServerTime, 0); }

void SyncScreept1::ReadTexts() {
  // The order must follow the mode numbers from kFly upwards, because RoomName picks a title by
  // mode minus kFly. The assertion below catches a wrong count, but not two swapped entries.
  static constexpr const char* kModeTitleKeys[] = {
      "level.flappingFlying", "level.turn",       "level.jump",
      "level.ropeFlying",     "level.wallBounce", "level.runningWithObstacles",
      "level.islandHopping"};
  static_assert(std::size(kModeTitleKeys) == std::tuple_size_v<decltype(modeTitles)>);
  tapToStart = GameText(app(), "level.tapToStart");
  tap = GameText(app(), "level.tap");
  mixedLevels = GameText(app(), "level.mixedLevels");
  for (size_t i = 0; i < modeTitles.size(); ++i) modeTitles[i] = GameText(app(), kModeTitleKeys[i]);
}

void SyncScreept1::Start() {
  // Comes first because the prompt text and RoomName below use these strings.
  ReadTexts();
  ProfileStore& store = app().store();
  if (!store.HasKey(ProfileKeys::kFirstGameBonus)) {
    store.SetInt(ProfileKeys::kFirstGameBonus, 1);
    store.Flush();
  }

  if (!tapObj) tapObj = app().scenes().Find(ObjectNames::kTapText);
  if (GameObject* prompt = tapObj.Get()) {
    // The player count text sits two levels down, in the first child of the prompt's first child,
    // so both levels are checked before it is taken.
    if (prompt->childCount() > 0 && prompt->GetChild(0)->childCount() > 0)
      textPersInRoom = prompt->GetChild(0)->GetChild(0)->GetComponent<Text>();
    if (auto* text = prompt->GetComponent<Text>()) text->SetText(tapToStart);
  }
  if (!roomName)
    if (GameObject* o = app().scenes().Find(ObjectNames::kRoomName))
      roomName = o->GetComponent<Text>();

  if (IsHost()) {
    serverTime = 0;
    // Reset the clock of the last level, but only if nobody has started this one meanwhile:
    // a guest's tap that the server applied first must survive the host's late reset.
    auto* session = net::NetworkSession::Of(app());
    const net::Value* seen = RoomValue(app(), RoomKeys::kServerTime);
    // If the key was absent, the expected value is an empty one and not 0.
    net::PropertyMap expected{{RoomKeys::kServerTime, seen ? *seen : net::Value()}};
    session->client().SetRoomProperties({{RoomKeys::kServerTime, net::Value(int32_t{0})}},
                                        &expected);
  } else {
    serverTime = RoomServerTime();
  }
  // Both branches leave the fractional clock on the same second as serverTime, so the host does
  // not publish a jump on its first frame.
  serverFloatTime = static_cast<float>(serverTime);
  serverTimeOld = serverTime;

  RoomName();

  app().settings().SetTargetFrameRate(120);
  // Without a saved choice the current quality level stays.
  if (store.HasKey(ProfileKeys::kGraphics))
    app().settings().SetQualityLevel(store.GetInt(ProfileKeys::kGraphics));
  app().screen().SetSleepTimeout(Screen::kNeverSleep);
}

void SyncScreept1::RoomName() {
  Text* label = roomName.Get();
  if (!label || !CurrentRoom(app())) return;
  int mode = RoomIntOr(app(), RoomKeys::kMode, Modes::kAnyOpenRoom);
  if (mode == Modes::kMix) {
    int level = RoomIntOr(app(), RoomKeys::kCurrentNumberLevel, 0);
    // The room counts levels from 0 and players see them from 1, so a stored 2 reads as 3.
    label->SetText(mixedLevels + " " + std::to_string(level + 1));
  } else if (Modes::IsSinglePartyLevel(mode)) {
    label->SetText(modeTitles[static_cast<size_t>(mode - Modes::kFly)]);
  }
}

void SyncScreept1::Update() {
  // Runs before the early return, since the clock must go on after the prompt has been switched.
  ServerTime();
  if (ifTaped) return;
  const net::ClientRoom* room = CurrentRoom(app());
  // While the clock stands at 0 the player count is refreshed every frame. A started clock, or
  // having no room, switches to the tap prompt, and ifTaped makes that happen just once.
  if (room && RoomServerTime() == 0) {
    if (Text* count = textPersInRoom.Get())
      count->SetText(std::to_string(room->PlayerCount()) + "/" +
                     std::to_string(room->options.maxPlayers));
  } else {
    ShowTapPrompt();
    ifTaped = true;
  }
}

void SyncScreept1::ShowTapPrompt() {
  GameObject* prompt = tapObj.Get();
  if (!prompt) return;
  if (prompt->childCount() > 0) prompt->GetChild(0)->SetActive(false);
  if (auto* text = prompt->GetComponent<Text>()) text->SetText(tap);
}

void SyncScreept1::ServerTime() {
  // LeaveRoomButton clears moveTime, which stops both the shared clock and SynchroTime.
  if (!moveTime) return;
  if (IsHost() && RoomServerTime() > 0) {
    serverFloatTime += app().time().deltaTime();
    int whole = static_cast<int>(std::floor(serverFloatTime));
    // Sends once per second and not once per frame: from 4.98, a frame of 0.03 gives 5.01, so 5
    // goes out, and the next message waits for 6.
    if (whole != serverTime) {
      serverTime = whole;
      net::NetworkSession::Of(app())->client().SetRoomProperties(
          {{RoomKeys::kServerTime, net::Value(static_cast<int32_t>(serverTime))}});
    }
  }
  // Advances on host and guests alike, whether or not the room clock has started.
  SynchroTime += app().time().deltaTime();
}

// Back at 0 the room clock fails the test in ServerTime, so the host stops counting and
// publishing.
void SyncScreept1::EndLevelClock() {
  if (!IsHost()) return;
  net::NetworkSession::Of(app())->client().SetRoomProperties(
      {{RoomKeys::kServerTime, net::Value(int32_t{0})}});
}

void SyncScreept1::OnRoomPropertiesChanged(const net::PropertyMap& changed, uint32_t) {
  auto it = changed.find(RoomKeys::kServerTime);
  // Anything but a whole number of seconds is not a clock.
  if (it == changed.end() || it->second.Type() != net::ValueType::Int) return;
  int value = it->second.AsInt();
  bool host = IsHost();
  // The host skips its own value coming back: taking it over would drop the fraction in
  // serverFloatTime and slow the clock.
  if (!host) {
    serverTime = value;
    serverFloatTime = static_cast<float>(value);
  }
  // Each clock update uses up one of syncrotimes. When none are left, SynchroTime runs on frame
  // time alone and no longer jumps to the room's value.
  if (syncrotimes > 0) {
    --syncrotimes;
    SynchroTime = host ? serverFloatTime : static_cast<float>(value);
    app().log().Info("synchro " + std::to_string(value));
  }
}

void SyncScreept1::StartTime() {
  auto* session = net::NetworkSession::Of(app());
  // Only a clock at 0 may be started; a later tap would otherwise throw a running level back to
  // second 1.
  if (!session || !session->client().InRoom() || RoomServerTime() != 0) return;
  session->client().SetRoomProperties({{RoomKeys::kServerTime, net::Value(int32_t{1})}});
  ShowTapPrompt();
}

// Starts the clock as StartTime does but leaves the prompt alone; Update switches it when the room
// value is no longer 0.
void SyncScreept1::StartTime1() {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().InRoom() || RoomServerTime() != 0) return;
  session->client().SetRoomProperties({{RoomKeys::kServerTime, net::Value(int32_t{1})}});
}

void SyncScreept1::TimeGo() { SynchroTime += app().time().deltaTime(); }

void SyncScreept1::SetFPS() {
  ProfileStore& store = app().store();
  // A missing setting counts as the slower rate of 60.
  bool fast = store.HasKey(ProfileKeys::kFPS) && store.GetInt(ProfileKeys::kFPS) == 1;
  app().settings().SetTargetFrameRate(fast ? 120 : 60);
}

void SyncScreept1::LeaveRoomButton() {
  moveTime = false;
  StartRoutine(DisconnectAndLoad());
  // From here on a pause no longer disconnects, and a lost connection loads the entry scene in
  // place of opening the disconnect panel.
  adsOn = true;
  if (auto* adverts = PokazInicializationScreept::Find(app())) adverts->ZapuskInInvoke();
}

Routine SyncScreept1::DisconnectAndLoad() {
  auto* session = net::NetworkSession::Of(app());
  if (session && session->client().IsConnected() && session->client().InRoom()) {
    // Leaving takes time, so the routine checks once per frame until the client is out of the
    // room. A client that is not in a room goes straight to the delayed scene load.
    session->client().LeaveRoom(true);
    while (session->client().InRoom()) co_await NextFrame{};
  }
  Invoke("InvokeLoadScene", 0.3f);
}

void SyncScreept1::InvokeLoadScene() { app().scenes().LoadScene(Scenes::kEntry); }

void SyncScreept1::OnClickBackToMenu() { InvokeLoadScene(); }

void SyncScreept1::OnClickRejoinGame() {}

void SyncScreept1::OnApplicationPause(bool paused) {
  // Only going into the pause matters, and only with DisconnectInPause set and no leave under way.
  if (!paused || adsOn || !DisconnectInPause) return;
  if (auto* session = net::NetworkSession::Of(app())) session->client().Disconnect();
}

void SyncScreept1::OnDisconnected(net::DisconnectCause) {
  GameObject* panel = panelDisconnect.Get();
  if (!panel) return;
  if (adsOn)
    InvokeLoadScene();
  else
    panel->SetActive(true);
}

// InvokeLoadScene is listed under the same string that DisconnectAndLoad passes to Invoke, so the
// two must change together.
const OperationTable* SyncScreept1::Operations() const {
  static const OperationTable table{
      OperationTable::Op("ServerTime", &SyncScreept1::ServerTime),
      OperationTable::Op("StartTime", &SyncScreept1::StartTime),
      OperationTable::Op("StartTime1", &SyncScreept1::StartTime1),
      OperationTable::Op("TimeGo", &SyncScreept1::TimeGo),
      OperationTable::Op("RoomName", &SyncScreept1::RoomName),
      OperationTable::Op("SetFPS", &SyncScreept1::SetFPS),
      OperationTable::Op("LeaveRoomButton", &SyncScreept1::LeaveRoomButton),
      OperationTable::Op("InvokeLoadScene", &SyncScreept1::InvokeLoadScene),
      OperationTable::Op("OnClickBackToMenu", &SyncScreept1::OnClickBackToMenu),
      OperationTable::Op("OnClickRejoinGame", &SyncScreept1::OnClickRejoinGame),
  };
  return &table;
}

}  // namespace romp::game
