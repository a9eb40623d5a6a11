#pragma once

#include <cstdint>
#include <string>

#include "net/Messages.h"

namespace romp {
class Random;
}

// The rooms the game makes, one builder per kind: every client must create a kind of room
// with the same options, or matchmaking (which compares the maximum) would not find it.
namespace romp::game::RoomKinds {

inline constexpr uint8_t kHubMaxPlayers = 7;
inline constexpr uint8_t kGameRoomMaxPlayers = 4;
inline constexpr uint8_t kCheckpointCourseMaxPlayers = 8;
// Player time-to-live of the rooms the hub makes for games.
inline constexpr uint32_t kHubGameRoomTtlMs = 3000;

// The shared hub square: up to seven players, no lobby-visible properties.
net::RoomOptions HubRoom(uint32_t playerTtlMs);
// A party or duels room entered from the hub.
net::RoomOptions HubGameRoom();
// A checkpoint-course room entered from the hub.
net::RoomOptions CheckpointCourseRoom();
// A room of a random mode made from the hub.
net::RoomOptions RandomModeRoom();
// A room made from the start menu (create, quick game, by mode).
net::RoomOptions MenuRoom();
// The single-player room that exists only on this client.
net::RoomOptions OfflineRoom();

// Room names: a prefix and a random number below a bound per kind.
std::string HubRoomName(Random& random);                             // "GAME-" + [0, 99999)
std::string HubGameRoomName(Random& random);                         // "Game-" + [0, 9999)
std::string RandomModeRoomName(Random& random);                      // "Game-" + [0, 999)
std::string MenuRoomName(Random& random, const std::string& typed);  // typed, else [0, 999)
std::string OfflineRoomName(Random& random);                         // "Offline" + [0, 99999999)

}  // namespace romp::game::RoomKinds
