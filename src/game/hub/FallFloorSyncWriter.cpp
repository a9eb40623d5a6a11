#include "game/hub/FallFloorSyncWriter.h"

#include "engine/App.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/hub/ControllerPersFreeWalk.h"

namespace romp::game {

namespace {

// The room's layout when it is one this client can mark; empty otherwise.
std::string RoomFloors(App& app) {
  const net::ClientRoom* room = CurrentRoom(app);
  if (!room) return {};
  return StringOr(room->properties, RoomKeys::kFallFoorsSync, "");
}

}  // namespace

bool FallFloorSyncWriter::Mark(int num) {
  const std::string floors = RoomFloors(app());
  if (num < 0 || static_cast<size_t>(num) >= floors.size()) {
    app().log().Warning("FallFloorChangeValue: no floor tile " + std::to_string(num));
    return false;
  }
  if (floors[static_cast<size_t>(num)] == '2') return true;  // someone broke it already
  pending_.insert(num);
  Send();
  return true;
}

void FallFloorSyncWriter::Send() {
  auto* session = net::NetworkSession::Of(app());
  if (!session || !session->client().InRoom() || pending_.empty()) return;
  const std::string floors = RoomFloors(app());
  std::string next = floors;
  for (int num : pending_) next = ControllerPersFreeWalk::MarkFallenTile(next, num);
  if (next == floors) {
    pending_.clear();
    return;
  }
  const net::PropertyMap expected{{RoomKeys::kFallFoorsSync, net::Value(floors)}};
  session->client().SetRoomProperties({{RoomKeys::kFallFoorsSync, net::Value(next)}}, &expected);
}

void FallFloorSyncWriter::OnRoomPropertiesChanged(const net::PropertyMap& changed, uint32_t) {
  if (!FindValue(changed, RoomKeys::kFallFoorsSync)) return;
  const std::string floors = RoomFloors(app());
  for (auto it = pending_.begin(); it != pending_.end();) {
    const size_t at = static_cast<size_t>(*it);
    it = at < floors.size() && floors[at] == '2' ? pending_.erase(it) : std::next(it);
  }
  if (pending_.empty()) retriesInRow_ = 0;
}

void FallFloorSyncWriter::OnPropertiesFailed(uint32_t target, net::ErrorCode code) {
  // Only a refused compare-and-set of the room is ours to repeat.
  if (target != 0 || code != net::ErrorCode::ExpectedMismatch || pending_.empty()) return;
  ++refusals_;
  if (++retriesInRow_ > kMaxRetries) {
    app().log().Error("FallFloorChangeValue: the room refused the broken tiles " +
                      std::to_string(kMaxRetries) + " times; giving up");
    pending_.clear();
    retriesInRow_ = 0;
    return;
  }
  Send();  // the room's value is the other player's by now: mark ours on top of it
}

}  // namespace romp::game
