#pragma once

#include <string>
#include <vector>

#include "net/Messages.h"

namespace romp::game {

// What a room list update changes in the rows shown. The service sends the whole list each
// time; the rows keep the order in which their rooms were first announced.
struct RoomListChanges {
  std::vector<std::string> gone;            // shown rooms the update no longer lists
  std::vector<net::RoomListEntry> changed;  // shown rooms whose entry differs, in row order
  std::vector<net::RoomListEntry> added;    // rooms not shown yet, in the update's order
  int dropped = 0;  // entries ignored: no name, or a name listed twice in the update
};

// `shown` holds the entries of the rows as they stand (names unique); `update` the new list.
RoomListChanges DiffRoomList(const std::vector<net::RoomListEntry>& shown,
                             const std::vector<net::RoomListEntry>& update);

}  // namespace romp::game
