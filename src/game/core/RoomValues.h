#pragma once

#include <string>
#include <string_view>

#include "net/Value.h"

namespace romp {
class App;
}
namespace romp::net {
struct ClientRoom;
}

namespace romp::game {

// Reads of room and player properties. They are written by other clients, so every read checks
// the type and falls back when the key is absent or holds another type (an int read of a float
// or a string gives the fallback). Numbers read as float accept an int too, as numbers are
// written either way.
const net::Value* FindValue(const net::PropertyMap& properties, std::string_view key);
int IntOr(const net::PropertyMap& properties, std::string_view key, int fallback);
float FloatOr(const net::PropertyMap& properties, std::string_view key, float fallback);
std::string StringOr(const net::PropertyMap& properties, std::string_view key,
                     std::string_view fallback);
bool BoolOr(const net::PropertyMap& properties, std::string_view key, bool fallback);

// The room the app's network session is in; null with no session or outside a room.
const net::ClientRoom* CurrentRoom(App& app);
// An int property of that room; the fallback outside a room too.
int RoomIntOr(App& app, std::string_view key, int fallback);
// The local player's place in the room's player list (by number, the order every client
// shares); -1 outside a room. Spawners pick the player's start point by it.
int LocalPlayerIndex(App& app);

}  // namespace romp::game
