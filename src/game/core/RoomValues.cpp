/*
 * Reads properties and the current room with a fallback in place of errors. The typed readers
 * share one lookup, so an absent key gives the caller's fallback, which is also handed to the
 * number and bool conversions. The room functions treat a missing session like a missing room.
 */
#include "game/core/RoomValues.h"

#include "engine/App.h"
#include "net/client/ClientRoom.h"
#include "net/sync/NetworkSession.h"

namespace romp::game {

// The pointer leads into the map itself, so it must not outlive the map or the entry.
const net::Value* FindValue(const net::PropertyMap& properties, std::string_view key) {
  auto it = properties.find(key);
  return it == properties.end() ? nullptr : &it->second;
}

int IntOr(const net::PropertyMap& properties, std::string_view key, int fallback) {
  const net::Value* v = FindValue(properties, key);
  return v ? v->AsInt(fallback) : fallback;
}

float FloatOr(const net::PropertyMap& properties, std::string_view key, float fallback) {
  const net::Value* v = FindValue(properties, key);
  return v ? v->AsFloat(fallback) : fallback;
}

std::string StringOr(const net::PropertyMap& properties, std::string_view key,
                     std::string_view fallback) {
  const net::Value* v = FindValue(properties, key);
  // Strings are not converted: a value of another type gives the fallback.
  const std::string* s = v ? v->Get<std::string>() : nullptr;
  return s ? *s : std::string(fallback);
}

bool BoolOr(const net::PropertyMap& properties, std::string_view key, bool fallback) {
  const net::Value* v = FindValue(properties, key);
  return v ? v->AsBool(fallback) : fallback;
}

const net::ClientRoom* CurrentRoom(App& app) {
  auto* session = net::NetworkSession::Of(app);
  return session ? session->client().Room() : nullptr;
}

int RoomIntOr(App& app, std::string_view key, int fallback) {
  const net::ClientRoom* room = CurrentRoom(app);
  return room ? IntOr(room->properties, key, fallback) : fallback;
}

// The index is a place in the order of the room's player map, not the player number. If the map
// holds 2, 5 and 7 in that order, player 5 has index 1, and index 0 once player 2 is gone from it.
int LocalPlayerIndex(App& app) {
  const net::ClientRoom* room = CurrentRoom(app);
  if (!room) return -1;
  int index = 0;
  for (const auto& [number, player] : room->players) {
    if (number == room->localNumber) return index;
    ++index;
  }
  return -1;
}

}  // namespace romp::game
