/*
 * Keeps all clients of a room on the same duel by means of two room properties: the host writes
 * "Block" (the order of the duels) and "CurrentNumberLevel" (the place in that order), and each
 * client turns them into one active duel root. The host publishes the order in OnEnable, the
 * room's start property leads to OnStart, and both that and later steps end in StartNextLevel. The
 * host steps itself on inside StartNextLevel(true), while the other clients follow through
 * OnRoomPropertiesChanged. Once the fifth duel is over EndSeries opens the finish room and sets
 * gameEnd, after which neither path does anything more.
 */
#include "game/duels/DuelsLevelManager.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelRules.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/FinishLevelsStates.h"
#include "game/duels/SyncScreept2.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/Button.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

// Null both without a session and outside a room, so one null check in a caller covers both cases.
net::Client* RoomClient(App& app) {
  auto* session = net::NetworkSession::Of(app);
  return session && session->client().InRoom() ? &session->client() : nullptr;
}

void Hide(const ObjectRef<GameObject>& o) {
  if (GameObject* object = o.Get()) object->SetActive(false);
}

}  // namespace

std::string DuelsLevelManager::NumbersOfLevelsSolo() {
  return DuelRules::DrawSequence(DuelRules::DrawFrom(app().random()),
                                 static_cast<int>(levelsBlocks.size()));
}

// Only the host goes on past the room check: a client publishing its own draw would replace the
// order the others play by.
void DuelsLevelManager::OnEnable() {
  NetworkListener::OnEnable();
  if (!initializationObjects) initializationObjects = InitializationObjects::Find(app());
  net::Client* client = RoomClient(app());
  if (!client || !client->IsHost()) return;
  const int blockCount = static_cast<int>(levelsBlocks.size());
  const std::string& chosen = app().Get<ChosenDuelSeries>().block;
  if (!chosen.empty() && !DuelRules::CheckedBlock(chosen, blockCount))
    app().log().Warning("DuelsLevelManager: the chosen series \"" + chosen +
                        "\" is not five distinct duels; drawing one");
  // NumbersOfLevelsSolo is evaluated as an argument, so a sequence is drawn even when the chosen
  // one is valid and wins.
  levelsPlayed = DuelRules::CheckedBlock(chosen, blockCount).value_or(NumbersOfLevelsSolo());
  client->SetRoomProperties({{RoomKeys::kBlock, net::Value(levelsPlayed)}});
}

std::optional<std::string> DuelsLevelManager::RoomBlock() {
  const net::ClientRoom* room = CurrentRoom(app());
  if (!room) return std::nullopt;
  const std::string block = StringOr(room->properties, RoomKeys::kBlock, "");
  if (block.empty()) return std::nullopt;
  std::optional<std::string> checked =
      DuelRules::CheckedBlock(block, static_cast<int>(levelsBlocks.size()));
  // StartNextLevel comes through here on each call, so the rejected text is remembered to keep the
  // same warning from repeating.
  if (!checked && block != rejectedBlock_) {
    rejectedBlock_ = block;
    app().log().Warning("DuelsLevelManager: \"Block\" \"" + block +
                        "\" is not five distinct duels of this scene; no duel starts");
  }
  return checked;
}

void DuelsLevelManager::StartNextLevel(bool nextL) {
  net::Client* client = RoomClient(app());
  const std::optional<std::string> block = client ? RoomBlock() : std::nullopt;
  if (!block || gameEnd) return;
  int index = RoomIntOr(app(), RoomKeys::kCurrentNumberLevel, 0);
  // The raised index is used directly below instead of being read back from the room, so the
  // host's own step does not depend on when the property change arrives.
  if (client->IsHost() && nextL) {
    ++index;
    client->SetRoomProperties({{RoomKeys::kCurrentNumberLevel, net::Value(int32_t{index})}});
  }
  // 5 is a legal index and means the series is over: a host stepping on from 4 gets 5 and falls
  // through to EndSeries. A value of 7 is clamped to 5 and also ends the series, while -2 becomes
  // 0 and opens the first duel.
  if (index < 0 || index > kDuelsPerSeries) {
    app().log().Warning("DuelsLevelManager: \"CurrentNumberLevel\" " + std::to_string(index) +
                        " is outside the series");
    index = std::clamp(index, 0, kDuelsPerSeries);
  }
  for (const ObjectRef<GameObject>& level : levelsBlocks) Hide(level);
  if (index < kDuelsPerSeries) {
    // With "Block" "30412" and index 2 the character is '4', so levelsBlocks[4] opens. RoomBlock
    // has already checked the digits against the number of blocks.
    const size_t digit = static_cast<size_t>((*block)[static_cast<size_t>(index)] - '0');
    // Set before the root is activated, so whatever runs on activation already finds the new
    // duel's index here.
    runningDuel = index;
    levelsBlocks[digit]->SetActive(true);
  } else {
    EndSeries();
  }
  if (SyncScreept2* sync = syncScreept2.Get()) sync->stateTimes = SyncScreept2::kIntro;
  ShowDuelScreen();
}

// The scoreboard keeps showing the final scores; the phase clock stops; the podium opens.
void DuelsLevelManager::EndSeries() {
  runningDuel = -1;
  InitializationObjects* registry = initializationObjects.Get();
  if (GameObject* board = registry ? registry->duelsInterface.Get() : nullptr)
    if (auto* scores = board->GetComponent<DuelsInterface>()) scores->SetEnabled(false);
  if (SyncScreept2* sync = syncScreept2.Get()) {
    sync->SetEnabled(false);
    // The duels' clock box would stand still on the last duel's seconds over the podium.
    if (Text* timer = sync->textTimer.Get())
      if (Transform* box = timer->transform().parent()) box->gameObject().SetActive(false);
  }
  if (GameObject* finish = levelFinishRoom.Get()) finish->SetActive(true);
  gameEnd = true;
}

// Also runs after EndSeries, so the scoreboard stays up beside the podium and the last duel's
// results are cleared away.
void DuelsLevelManager::ShowDuelScreen() {
  Hide(levelWaitingRoom);
  InitializationObjects* registry = initializationObjects.Get();
  if (!registry) return;
  Hide(registry->WaitingRoomPlayers);
  if (GameObject* board = registry->PlayersNScore1.Get()) board->SetActive(true);
  Hide(registry->ControlPanelFreeWalk);
  if (Button* jump = registry->JumpB.Get()) jump->gameObject().SetActive(false);
  Hide(registry->panelPressFactory);
  if (GameObject* o = registry->finishLevelsStates.Get())
    if (auto* results = o->GetComponent<FinishLevelsStates>()) results->HideResults();
}

void DuelsLevelManager::OnStart() {
  if (net::Client* client = RoomClient(app())) {
    if (auto* session = net::NetworkSession::Of(app()))
      session->DestroyPlayerObjects(client->LocalPlayerNumber());
    // Nobody else should find a room whose series has begun.
    if (client->IsHost()) client->SetRoomVisible(false);
  }
  if (InitializationObjects* registry = initializationObjects.Get()) {
    Hide(registry->buttonsEmotions);
    Hide(registry->ButtonStartSolo);
    Hide(registry->ButtonStart);
  }
  Hide(buttonStart);
  started = true;
  // Passing false leaves the room's index alone, so a client joins in at whatever duel the room
  // stands on, or at 0 when none is set.
  StartNextLevel(false);
}

void DuelsLevelManager::OnCurrentNumberLevel(const net::Value& value) {
  net::Client* client = RoomClient(app());
  if (!client || client->IsHost() || value.Type() != net::ValueType::Int) return;
  // currentLevelBlock begins at 0, so a 0 arriving does not reopen the first duel. A 1 opens the
  // second, and the same 1 again does nothing. The host is turned away above because it has
  // already opened the duel itself.
  if (value.AsInt() != currentLevelBlock) StartNextLevel(false);
  currentLevelBlock = value.AsInt();
}

void DuelsLevelManager::OnRoomPropertiesChanged(const net::PropertyMap& changed, uint32_t) {
  if (gameEnd || !RoomClient(app())) return;
  if (const net::Value* start = FindValue(changed, RoomKeys::kStart);
      start && start->Type() == net::ValueType::Bool && start->AsBool() && !started)
    OnStart();
  if (const net::Value* level = FindValue(changed, RoomKeys::kCurrentNumberLevel))
    OnCurrentNumberLevel(*level);
}

const OperationTable* DuelsLevelManager::Operations() const {
  // Built once on the first call and shared by all instances, since it holds the method and no
  // object.
  static const OperationTable table{
      OperationTable::Op("StartNextLevel", &DuelsLevelManager::StartNextLevel),
  };
  return &table;
}

}  // namespace romp::game
