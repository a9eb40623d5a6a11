#include "game/duels/DuelsInterface.h"

#include <algorithm>
#include <string>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "net/sync/NetworkSession.h"
#include "present/ui/Text.h"

namespace romp::game {

namespace {

// The local player's index in the room's player list (by number), or -1 outside a room.
int LocalSlot(const net::ClientRoom& room) {
  int slot = 0;
  for (const auto& [number, player] : room.players) {
    if (number == room.localNumber) return slot;
    ++slot;
  }
  return -1;
}

}  // namespace

void DuelsInterface::ScorePlusAnimation(int x) {
  const net::ClientRoom* room = CurrentRoom(app());
  const int mine = room ? LocalSlot(*room) : -1;
  for (size_t i = 0; i < scorePlusObj.size(); ++i) {
    GameObject* marker = scorePlusObj[i].Get();
    if (!marker) continue;
    const bool show = static_cast<int>(i) == mine;
    marker->SetActive(show);
    if (show && i < scorePlusText.size() && scorePlusText[i])
      scorePlusText[i]->SetText((x > 0 ? "+" : "") + std::to_string(x));
  }
}

void DuelsInterface::SetScore(int x) {
  ScorePlusAnimation(x);
  score = std::clamp(score + x, 0, kMaxScore);
  if (auto* session = net::NetworkSession::Of(app()))
    session->client().SetLocalPlayerProperties({{PlayerKeys::kScore, net::Value(int32_t{score})}});
}

void DuelsInterface::SendFinishMessage() {
  if (auto* session = net::NetworkSession::Of(app()))
    session->client().SetLocalPlayerProperties({{PlayerKeys::kFinish, net::Value(true)}});
}

void DuelsInterface::DelayFinishMessage(float t) { Invoke("SendFinishMessage", t); }

const OperationTable* DuelsInterface::Operations() const {
  static const OperationTable table{
      OperationTable::Op("SendFinishMessage", &DuelsInterface::SendFinishMessage),
      OperationTable::Op("DelayFinishMessage", &DuelsInterface::DelayFinishMessage),
      OperationTable::Op("SetScore", &DuelsInterface::SetScore),
  };
  return &table;
}

}  // namespace romp::game
