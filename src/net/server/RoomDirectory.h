#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "net/Messages.h"
#include "net/server/Room.h"

namespace romp::net {

// What join-random looks for.
struct MatchRequest {
  uint8_t expectedMaxPlayers = 0;  // 0: any
  const PropertyMap* expectedProperties = nullptr;
  MatchingType matching = MatchingType::FillRoom;
  // Rooms where this user already has a seat (a kept one included) are passed over: joining
  // them again would be refused, and the next room of the order has to be offered instead.
  std::string_view skipSeatOf;
};

// The rooms of one lobby: lookup by name, the lobby list and matchmaking. In memory for one
// process; a shared directory would put the same operations behind a store that many
// server processes see.
class RoomDirectory {
 public:
  virtual ~RoomDirectory() = default;

  virtual Room* Find(std::string_view name) = 0;
  virtual Room* Add(std::unique_ptr<Room> room) = 0;
  virtual void Remove(std::string_view name) = 0;
  virtual size_t Count() const = 0;
  // A visible, open, not full room that matches, or null.
  virtual Room* Match(const MatchRequest& request) = 0;
  // Every room in creation order.
  virtual void ForEach(const std::function<void(Room&)>& fn) = 0;

  // True when a room matches the request apart from its ordering.
  static bool Matches(const Room& room, const MatchRequest& request);
};

}  // namespace romp::net
