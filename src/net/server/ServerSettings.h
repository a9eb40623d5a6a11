#pragma once

#include <cstdint>
#include <string>

#include "net/WireLimits.h"

namespace romp::net {

// Every limit the server enforces. Over a limit the message is refused or dropped and
// counted; see PROTOCOL.md for which.
struct ServerLimits {
  uint32_t maxConnections = 10000;
  uint32_t maxRooms = 10000;
  uint8_t maxPlayersPerRoom = 16;  // also the maximum of a room created with 0
  uint32_t maxRoomProperties = 64;
  uint32_t maxPlayerProperties = 32;
  uint32_t maxPropertyValueBytes = 1024;  // encoded size of one property value
  uint32_t maxObjectsPerRoom = 1024;
  uint32_t maxPlayerTtlMs = 5 * 60 * 1000;  // longer requests are shortened to this
  uint32_t maxPacketBytes = 256 * 1024;     // a received batch larger than this is dropped
  double messagesPerSecond = 200;           // sustained rate per client
  double messageBurst = 400;                // what a client may send at once
  uint32_t rateKickDrops = 400;             // rate-dropped messages in one window: kicked
  uint32_t badMessageKick = 50;             // malformed messages in one window: kicked
  double offenceWindowSeconds = 10;
  double helloTimeoutSeconds = 5;
  double lobbyListIntervalSeconds = 0.5;   // the room list goes out at most this often
  uint32_t reliableBatchBytes = 8 * 1024;  // a peer's reliable batch is sent once this full
  uint32_t unreliableBatchBytes = 1200;    // kept under one datagram
  // Batches handed to the transport in one pass at most; the rest go in the next ones. A
  // pass that sends to thousands of clients at once reads nothing meanwhile, and what it
  // reads next then falls due all together again: a cap keeps passes short and the
  // clients' batches spread over them.
  uint32_t maxFlushesPerPass = 512;
};

struct ServerSettings {
  WireLimits wire;
  ServerLimits limits;
  // Empty: every game version is served, each in its own lobby (only equal versions meet).
  // Otherwise a hello with another version is refused.
  std::string gameVersion;
  uint64_t seed = 0;  // for rejoin tokens and room names; 0 takes one from the system
  // What is queued for a client waits at most this long for more to the same client before
  // it is handed to the transport: fewer, fuller datagrams for at most this much latency.
  // 0: every pass sends everything it queued.
  double batchHoldSeconds = 0;
};

}  // namespace romp::net
