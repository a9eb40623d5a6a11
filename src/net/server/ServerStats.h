#pragma once

#include <cstdint>

namespace romp::net {

// Counters since start. The status line and the metrics page print them.
struct ServerStats {
  uint64_t connectionsAccepted = 0;
  uint64_t packetsIn = 0;
  uint64_t packetsOut = 0;
  uint64_t bytesIn = 0;
  uint64_t bytesOut = 0;
  uint64_t messagesIn = 0;
  uint64_t messagesOut = 0;
  uint64_t badMessages = 0;     // malformed, out of range, or not allowed in this state
  uint64_t droppedPackets = 0;  // oversized or broken framing
  uint64_t rateDropped = 0;     // over the per-client message rate
  uint64_t refused = 0;         // operations answered with a failure
  uint64_t kicked = 0;
  uint64_t eventsRelayed = 0;   // event deliveries (one per receiver)
  uint64_t streamsRelayed = 0;  // stream deliveries (one per receiver)
  uint64_t roomsCreated = 0;
};

}  // namespace romp::net
