#pragma once

#include <string>
#include <vector>

#include "net/WireLimits.h"

namespace romp::net {

struct RegionAddress {
  std::string code;     // e.g. "eu"
  std::string address;  // where that region's server listens
};

struct ClientSettings {
  std::string userId;
  std::string nickname;
  std::string gameVersion = "1";  // only clients of equal versions meet
  // Where to connect when no region table is given.
  std::string serverAddress;
  // Region table; with more than one entry and no fixed region, the one with the shortest
  // measured round trip is used.
  std::vector<RegionAddress> regions;
  std::string fixedRegion;    // empty: the best region
  bool startOffline = false;  // the next Connect() enters offline mode instead
  // After leaving a room, go back into the lobby if the client was in it before the room.
  bool rejoinLobbyAfterRoom = true;
  double connectTimeoutSeconds = 10;
  double regionPingTimeoutSeconds = 2;
  uint32_t reliableBatchBytes = 8 * 1024;
  uint32_t unreliableBatchBytes = 1200;
  WireLimits wire;
};

}  // namespace romp::net
