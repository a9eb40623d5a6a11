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
  // What every relayed message touches comes first, in as few cache lines as it takes.
  bool closed = false;  // kicked or gone; freed at the end of the loop pass
  bool queuedForFlush = false;
  ConnectionId connection = 0;
  double queuedAt = 0;  // when the first message of the batch waiting to go was queued
  PacketBuilder reliable;
  PacketBuilder unreliable;
  // Then what every received packet reads.
  Room* room = nullptr;
  uint32_t actor = 0;
  bool welcomed = false;  // a valid hello was accepted
  TokenBucket rate;

  uint32_t id = 0;
  double connectedAt = 0;
  std::string userId;
  std::string nickname;
  Lobby* lobby = nullptr;  // the lobby of its game version, once welcomed
  bool inLobby = false;

  double offenceWindowStart = 0;
  uint32_t rateDropsInWindow = 0;
  uint32_t badInWindow = 0;
};

}  // namespace romp::net
