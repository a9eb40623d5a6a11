#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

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
  // Seats change only through AddSeat, SetSession and EraseSeat, which keep Present() true.
  const std::map<uint32_t, Actor>& Actors() const { return actors_; }
  Actor& AddSeat(uint32_t number, Session* session);
  void SetSession(Actor& seat, Session* session);
  void EraseSeat(uint32_t number);
  // The active members by number: what relaying walks, in one small array instead of the
  // seat map's nodes.
  struct Member {
    uint32_t number = 0;
    Session* session = nullptr;
  };
  std::span<const Member> Present() const {
    if (presentCount_ <= kInlineMembers) return {presentInline_.data(), presentCount_};
    return presentMore_;
  }
  std::map<uint32_t, ObjectInfo>& Objects() { return objects_; }

  Actor* FindActor(uint32_t number);
  size_t SeatCount() const { return actors_.size(); }
  size_t ActiveCount() const { return presentCount_; }
  bool HasInactive() const { return ActiveCount() != actors_.size(); }
  // The active player with the lowest number, or 0.
  uint32_t LowestActive() const { return presentCount_ == 0 ? 0 : Present().front().number; }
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
  void RefreshPresent();

  // First, so that relaying a message reads the room's first cache lines only. Rooms of up
  // to kInlineMembers active members keep them here; bigger ones in presentMore_.
  static constexpr size_t kInlineMembers = 8;
  size_t presentCount_ = 0;
  std::array<Member, kInlineMembers> presentInline_{};
  std::vector<Member> presentMore_;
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
