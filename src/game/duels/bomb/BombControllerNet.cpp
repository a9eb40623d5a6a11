// The bomb duel's side of the room: its events, the players who leave and the host's part.
#include <algorithm>

#include "engine/App.h"
#include "game/core/InitializationObjects.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/core/SoundController2.h"
#include "game/duels/SyncScreept2.h"
#include "game/duels/bomb/BombController.h"
#include "game/duels/bomb/BombRules.h"
#include "net/sync/NetworkSession.h"
#include "present/anim/Animator.h"
#include "present/render/WorldLabel.h"

namespace romp::game {

void BombController::OnEvent(uint8_t code, const net::Value& payload, uint32_t sender) {
  if (code == EventCodes::kBombPlayerOut) ReceivePlayerOut(payload, sender);
  if (code == EventCodes::kBombHolder) ReceiveHolder(payload, sender);
}

// A player may put only itself out; the host may put out a player who has left the room.
void BombController::ReceivePlayerOut(const net::Value& payload, uint32_t sender) {
  const std::optional<int> index =
      BombRules::ReadPlayerOut(payload, static_cast<int>(playersInGame.size()));
  if (!index) return Drop("event 9 names no player in the duel", sender, payload);
  const uint32_t out = playersInGame[static_cast<size_t>(*index)];
  const bool self = out == sender;
  const bool hostForLeaver =
      sender == net::NetworkSession::Of(app())->client().HostNumber() && !InRoom(out);
  if (!self && !hostForLeaver) return Drop("event 9 for another player", sender, payload);
  handOver_ = sender;
  if (out != LocalNumber()) {
    SetDown(*index);
    if (SoundController2* bank = soundController.Get()) bank->SoundFall();
    MinusValue(*index);
    LastPlayerDetected();
  }
  inOnePlayerTime = BombRules::kHoldSeconds;
}

void BombController::ReceiveHolder(const net::Value& payload, uint32_t sender) {
  const std::optional<BombRules::Holder> holder =
      BombRules::ReadHolder(payload, static_cast<int>(playersInGame.size()));
  if (!holder) return Drop("event 11 names no player in the duel", sender, payload);
  if (!MayPass(holder->index, holder->counter, sender))
    return Drop("event 11 from a player who does not hold the bomb", sender, payload);
  handOver_.reset();
  holderKnown_ = true;
  currentPlayer = holder->index;
  currentBombNumber = holder->counter;
  if (canPlay) startBombMove = true;
  ActivatedPersonages();
  ShowPanel(LocalHolds() && playersInGame.size() > 1);
  if (SoundController2* bank = soundController.Get()) bank->SoundThrow();
  ShowCounter();
  inOnePlayerTime = BombRules::kHoldSeconds;
}

// The first holder comes from the host only; after that a pass from the holder to itself or a
// neighbour that only lowers the counter, or the hand-over right after an accepted event 9.
bool BombController::MayPass(int to, int counter, uint32_t sender) const {
  const uint32_t host = net::NetworkSession::Of(app())->client().HostNumber();
  if (!holderKnown_) return sender == host;
  if (handOver_ && *handOver_ == sender) return true;
  const size_t from = static_cast<size_t>(currentPlayer);
  if (from >= playersInGame.size() || playersInGame[from] != sender) return false;
  return counter <= currentBombNumber &&
         BombRules::IsPassReach(currentPlayer, to, static_cast<int>(playersInGame.size()));
}

void BombController::Drop(const std::string& what, uint32_t sender, const net::Value& payload) {
  ++droppedEvents;
  app().log().Warning("BombController: dropped " + what + " from player " + std::to_string(sender) +
                      ": " + payload.ToString());
}

void BombController::OnPlayerLeft(const net::Player& player, bool keepsSeat) {
  (void)keepsSeat;
  if (IsHost()) LeavePlayer(player.number);
}

// A new host finishes what the old one would have done: the players gone from the room
// (the old host among them) leave the circle, and a bomb nobody got yet is handed out.
void BombController::OnHostChanged(uint32_t newHost) {
  if (newHost != LocalNumber()) return;
  const std::vector<uint32_t> listed = playersInGame;
  for (uint32_t number : listed)
    if (!InRoom(number)) LeavePlayer(number);
  if (startDue_ && !holderKnown_) StartGame1();
}

// Host only: the leaver is out; a bomb it held goes to the player after it, and the counter
// keeps its value.
void BombController::LeavePlayer(uint32_t number) {
  const auto it = std::find(playersInGame.begin(), playersInGame.end(), number);
  if (it == playersInGame.end()) return;
  const int index = static_cast<int>(it - playersInGame.begin());
  const int holder =
      BombRules::HolderAfterLeave(currentPlayer, index, static_cast<int>(playersInGame.size()));
  Send(EventCodes::kBombPlayerOut, {index});
  SetDown(index);
  MinusValue(index);
  currentPlayer = holder;
  inOnePlayerTime = BombRules::kHoldSeconds;
  if (holderKnown_ && !playersInGame.empty()) SendAnimState();
  LastPlayerDetected();
  ShowPanel(canPlay && LocalHolds() && playersInGame.size() > 1);
}

bool BombController::LocalHolds() const {
  const size_t holder = static_cast<size_t>(currentPlayer);
  return holderKnown_ && holder < playersInGame.size() && playersInGame[holder] == LocalNumber();
}

std::optional<int> BombController::LocalSeat() const {
  const auto it = std::find(playersInGame.begin(), playersInGame.end(), LocalNumber());
  if (it == playersInGame.end()) return std::nullopt;
  return static_cast<int>(it - playersInGame.begin());
}

void BombController::ShowCounter() {
  const bool blink = inOnePlayerTime < 0 || currentBombNumber < BombRules::kBlinkBelowCounter;
  if (Animator* a = bombAnim.Get()) a->SetBool("blink", startBombMove && blink);
  for (const auto& t : timers)
    if (WorldLabel* label = t.Get()) label->SetText(std::to_string(currentBombNumber));
}

void BombController::ShowPanel(bool on) {
  if (InitializationObjects* registry = initialization1.Get())
    if (GameObject* panel = registry->CastleBombInterface.Get()) panel->SetActive(on);
}

void BombController::SetDown(int index) {
  const size_t at = static_cast<size_t>(index);
  if (at < pesrAnims.size())
    if (Animator* a = pesrAnims[at].Get()) a->SetBool("down", true);
}

void BombController::Send(uint8_t code, std::vector<int32_t> values) {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().InRoom()) return;
  net::ValueArray payload;
  for (int32_t v : values) payload.emplace_back(v);
  session->client().RaiseEvent(code, net::Value(std::move(payload)), true);
}

bool BombController::IsHost() const {
  auto* session = net::NetworkSession::Of(app());
  return session && session->client().IsHost();
}

bool BombController::InRoom(uint32_t number) const {
  const net::ClientRoom* room = CurrentRoom(app());
  const net::Player* p = room ? room->Find(number) : nullptr;
  return p && p->active;
}

int BombController::RoomPlayers() const {
  const net::ClientRoom* room = CurrentRoom(app());
  return room ? static_cast<int>(room->ActivePlayers().size()) : 1;
}

uint32_t BombController::LocalNumber() const {
  auto* session = net::NetworkSession::Of(app());
  return session ? session->client().LocalPlayerNumber() : 0;
}

// The bomb's rules hold only while the duel plays; its results freeze it.
bool BombController::Live() const {
  const SyncScreept2* sync = syncScreept2.Get();
  return !sync || sync->stateTimes != SyncScreept2::kResults;
}

const OperationTable* BombController::Operations() const {
  static const OperationTable table{
      OperationTable::Op("StartGame1", &BombController::StartGame1),
      OperationTable::Op("NextPersBomb", &BombController::NextPersBomb),
      OperationTable::Op("SendAnimState", &BombController::SendAnimState),
  };
  return &table;
}

}  // namespace romp::game
