/*
 * Declares the in-process room directory, whose rooms live until Remove or the directory's end.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "net/server/RoomDirectory.h"

namespace romp::net {

class MemoryRoomDirectory final : public RoomDirectory {
 public:
  Room* Find(std::string_view name) override;
  Room* Add(std::unique_ptr<Room> room) override;
  void Remove(std::string_view name) override;
  size_t Count() const override { return byName_.size(); }
  Room* Match(const MatchRequest& request) override;
  void ForEach(const std::function<void(Room&)>& fn) override;

 private:
  // Owns the rooms; bySerial_ only points at them, so an entry must leave both maps together.
  std::map<std::string, std::unique_ptr<Room>, std::less<>> byName_;
  std::map<uint64_t, Room*> bySerial_;  // creation order
  uint64_t serialCursor_ = 0;           // the room serial matching handed out last
};

}  // namespace romp::net
