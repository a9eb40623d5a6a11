#pragma once

#include <cstdint>
#include <string>

#include "net/Endpoint.h"
#include "net/PacketBuilder.h"
#include "net/server/TokenBucket.h"

namespace romp::net {

class Room;
struct Lobby;

// One connection as the server sees it.
struct Session {
  ConnectionId connection = 0;
  uint32_t id = 0;
  bool welcomed = false;  // a valid hello was accepted
  double connectedAt = 0;
  std::string userId;
  std::string nickname;
  Lobby* lobby = nullptr;  // the lobby of its game version, once welcomed
  bool inLobby = false;
  Room* room = nullptr;
  uint32_t actor = 0;

  TokenBucket rate;
  double offenceWindowStart = 0;
  uint32_t rateDropsInWindow = 0;
  uint32_t badInWindow = 0;

  PacketBuilder reliable;
  PacketBuilder unreliable;
  bool queuedForFlush = false;
  double queuedAt = 0;  // when the first message of the batch waiting to go was queued
  bool closed = false;  // kicked or gone; freed at the end of the loop pass
};

}  // namespace romp::net
