/*
 * Stores one lobby's rooms in two maps that must change together: one by name, which owns the
 * rooms, and one by serial, which gives creation order for listing and matching. Callers check
 * with Find that a name is free before Add.
 */
#include "net/server/MemoryRoomDirectory.h"

namespace romp::net {

Room* MemoryRoomDirectory::Find(std::string_view name) {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

Room* MemoryRoomDirectory::Add(std::unique_ptr<Room> room) {
  Room* r = room.get();
  bySerial_[r->Serial()] = r;
  byName_.emplace(r->Name(), std::move(room));
  return r;
}

void MemoryRoomDirectory::Remove(std::string_view name) {
  auto it = byName_.find(name);
  if (it == byName_.end()) return;
  // The serial is read from the room before the next line frees it; name may view that room's own
  // name, so it is not used afterwards.
  bySerial_.erase(it->second->Serial());
  byName_.erase(it);
}

Room* MemoryRoomDirectory::Match(const MatchRequest& request) {
  if (request.matching == MatchingType::FillRoom) {
    for (auto& [serial, room] : bySerial_)
      if (Matches(*room, request)) return room;
    return nullptr;
  }
  // Serial: the next matching room after the one handed out last, wrapping around, so
  // players are spread over the rooms in turn.
  for (auto it = bySerial_.upper_bound(serialCursor_); it != bySerial_.end(); ++it) {
    if (Matches(*it->second, request)) {
      serialCursor_ = it->first;
      return it->second;
    }
  }
  // With rooms 3, 5 and 8 and the cursor at 5, the first loop tries 8 and this one 3, then 5.
  for (auto it = bySerial_.begin(); it != bySerial_.end() && it->first <= serialCursor_; ++it) {
    if (Matches(*it->second, request)) {
      serialCursor_ = it->first;
      return it->second;
    }
  }
  return nullptr;
}

void MemoryRoomDirectory::ForEach(const std::function<void(Room&)>& fn) {
  for (auto& [serial, room] : bySerial_) fn(*room);
}

}  // namespace romp::net
