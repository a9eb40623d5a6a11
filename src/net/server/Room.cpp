#include "net/server/Room.h"

#include <algorithm>

namespace romp::net {

Actor* Room::FindActor(uint32_t number) {
  auto it = actors_.find(number);
  return it == actors_.end() ? nullptr : &it->second;
}

size_t Room::ActiveCount() const {
  size_t n = 0;
  for (const auto& [number, actor] : actors_)
    if (actor.Active()) ++n;
  return n;
}

uint32_t Room::LowestActive() const {
  for (const auto& [number, actor] : actors_)
    if (actor.Active()) return number;
  return 0;
}

RoomListEntry Room::ListEntry() const {
  RoomListEntry e;
  e.name = name_;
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
