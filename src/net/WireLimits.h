#pragma once

#include <cstdint>

namespace romp::net {

// Bounds every decoder checks. Both sides use the same defaults; the server may be given
// tighter ones. Sizes are in bytes of the encoded form.
struct WireLimits {
  uint32_t maxClientMessageBytes = 16 * 1024;    // one message a client sends
  uint32_t maxServerMessageBytes = 1024 * 1024;  // one message the server sends (room snapshots)
  uint32_t maxStringBytes = 4096;
  uint32_t maxKeyBytes = 64;     // property and table keys
  uint32_t maxNameBytes = 64;    // nicknames, room names, user ids, versions, template names
  uint32_t maxDepth = 8;         // nesting of arrays and tables
  uint32_t maxElements = 1024;   // elements of one array or table
  uint32_t maxProperties = 128;  // keys of one property map
  uint32_t maxLobbyKeys = 16;
  uint32_t maxRoomListEntries = 4000;
  uint32_t maxActorsInRoom = 255;
  uint32_t maxObjectsInRoom = 4096;
};

}  // namespace romp::net
