#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "net/Messages.h"

namespace romp::net {

struct Session;

// A seat in a room. Inactive seats (no session) are kept until their time-to-live ends.
struct Actor {
  uint32_t number = 0;
  std::string userId;
  std::string nickname;
  PropertyMap properties;
  Session* session = nullptr;  // null while inactive
  double inactiveUntil = 0;
  uint64_t rejoinToken = 0;
  bool Active() const { return session != nullptr; }
};

// A room's state as the server keeps it: the one source of truth for its members.
class Room {
 public:
  Room(std::string name, uint64_t serial, RoomOptions options)
      : name_(std::move(name)), serial_(serial), options_(std::move(options)) {}

  const std::string& Name() const { return name_; }
  uint64_t Serial() const { return serial_; }  // creation order
  const RoomOptions& Options() const { return options_; }
  RoomOptions& Options() { return options_; }

  PropertyMap& Properties() { return properties_; }
  const PropertyMap& Properties() const { return properties_; }
  std::map<uint32_t, Actor>& Actors() { return actors_; }
  const std::map<uint32_t, Actor>& Actors() const { return actors_; }
  std::map<uint32_t, ObjectInfo>& Objects() { return objects_; }

  Actor* FindActor(uint32_t number);
  size_t SeatCount() const { return actors_.size(); }
  size_t ActiveCount() const;
  bool HasInactive() const { return ActiveCount() != actors_.size(); }
  // The active player with the lowest number, or 0.
  uint32_t LowestActive() const;
  bool Full() const { return actors_.size() >= options_.maxPlayers; }

  uint32_t Host() const { return host_; }
  void SetHost(uint32_t host) { host_ = host; }
  uint32_t TakeNextNumber() { return nextNumber_++; }
  uint32_t PeekNextNumber() const { return nextNumber_; }

  SceneInfo& Scene() { return scene_; }
  const SceneInfo& Scene() const { return scene_; }

  // What the lobby list shows of this room.
  RoomListEntry ListEntry() const;
  // True when the key is one of the lobby-visible ones.
  bool IsLobbyKey(std::string_view key) const;

 private:
  std::string name_;
  uint64_t serial_;
  RoomOptions options_;
  PropertyMap properties_;
  std::map<uint32_t, Actor> actors_;  // by number: every client sees the same order
  std::map<uint32_t, ObjectInfo> objects_;
  uint32_t host_ = 0;
  uint32_t nextNumber_ = 1;
  SceneInfo scene_;
};

}  // namespace romp::net
