#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "net/Messages.h"

namespace romp::net {

struct Player {
  uint32_t number = 0;
  std::string nickname;
  std::string userId;  // empty unless the room publishes user ids (always known for oneself)
  bool active = true;  // false while the seat is kept for its time-to-live
  bool isLocal = false;
  PropertyMap properties;
};

// The room as this client sees it: the server's state plus this client's own writes.
struct ClientRoom {
  std::string name;
  RoomOptions options;
  PropertyMap properties;
  std::map<uint32_t, Player> players;  // by number: the same order on every client
  uint32_t localNumber = 0;
  uint32_t host = 0;
  SceneInfo scene;
  std::map<uint32_t, ObjectInfo> objects;

  const Player* Find(uint32_t number) const {
    auto it = players.find(number);
    return it == players.end() ? nullptr : &it->second;
  }
  const Player* Local() const { return Find(localNumber); }
  const Player* Host() const { return Find(host); }
  // Active players, lowest number first.
  std::vector<const Player*> ActivePlayers() const {
    std::vector<const Player*> list;
    for (const auto& [number, p] : players)
      if (p.active) list.push_back(&p);
    return list;
  }
  size_t PlayerCount() const { return players.size(); }
};

}  // namespace romp::net
