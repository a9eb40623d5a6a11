#pragma once

#include <vector>

#include "net/Messages.h"

namespace romp::game {

// The room list the player sees on the room pages, in the order its rows stand. The menu's
// search by mode walks it, so it joins the room the player would pick from the top; the room
// pages (a layer above) implement it.
class RoomListingSource {
 public:
  virtual ~RoomListingSource() = default;
  virtual std::vector<net::RoomListEntry> ListedRooms() const = 0;
};

}  // namespace romp::game
