/*
 * Keeps a room's seats and the compact array of active members that message relaying walks. Each
 * seat change ends in RefreshPresent, so Present() and the counts match the seat map when the call
 * returns.
 */
#include "net/server/Room.h"

#include <algorithm>

namespace romp::net {

Actor* Room::FindActor(uint32_t number) {
  auto it = actors_.find(number);
  return it == actors_.end() ? nullptr : &it->second;
}

Actor& Room::AddSeat(uint32_t number, Session* session) {
  Actor& a = actors_[number];
  a.number = number;
  a.session = session;
  RefreshPresent();
  return a;
}

void Room::SetSession(Actor& seat, Session* session) {
  seat.session = session;
  RefreshPresent();
}

void Room::EraseSeat(uint32_t number) {
  actors_.erase(number);
  RefreshPresent();
}

// Rebuilds from scratch in number order, which LowestActive relies on. Eight active members stay
// in the inline array; a ninth moves them all to presentMore_. A span taken from Present() earlier
// must not be used after this.
void Room::RefreshPresent() {
  presentCount_ = 0;
  for (const auto& [number, actor] : actors_)
    if (actor.Active()) ++presentCount_;
  presentMore_.clear();
  if (presentCount_ > kInlineMembers) presentMore_.resize(presentCount_);
  Member* out = presentCount_ > kInlineMembers ? presentMore_.data() : presentInline_.data();
  for (const auto& [number, actor] : actors_)
    if (actor.Active()) *out++ = {number, actor.session};
}

RoomListEntry Room::ListEntry() const {
  RoomListEntry e;
  e.name = name_;
  // Kept seats count as players here, as they do in Full().
  e.playerCount = static_cast<uint8_t>(std::min<size_t>(actors_.size(), 255));
  e.maxPlayers = options_.maxPlayers;
  e.open = options_.open;
  for (const auto& key : options_.lobbyKeys) {
    auto it = properties_.find(key);
    if (it != properties_.end()) e.properties.emplace(it->first, it->second);
  }
  return e;
}

bool Room::IsLobbyKey(std::string_view key) const {
  return std::find(options_.lobbyKeys.begin(), options_.lobbyKeys.end(), key) !=
         options_.lobbyKeys.end();
}

}  // namespace romp::net
