/*
 * Builds the options and names for each kind of room. The builders start from one common set, a
 * visible and open room with published user ids, and then add or override what their kind needs.
 * Names are a prefix with a random number that is not compared with existing rooms, so two draws
 * can give the same name.
 */
#include "game/core/RoomKinds.h"

#include "engine/Random.h"
#include "game/core/NetworkKeys.h"

namespace romp::game::RoomKinds {

namespace {

net::RoomOptions Base(uint8_t maxPlayers, uint32_t ttlMs) {
  net::RoomOptions o;
  o.maxPlayers = maxPlayers;
  o.playerTtlMs = ttlMs;
  o.publishUserIds = true;
  o.broadcastPropertyChanges = true;
  o.visible = true;
  o.open = true;
  return o;
}

net::RoomOptions WithHubGameKeys(net::RoomOptions o) {
  // The hub's game rooms show kBlock in the lobby besides the two keys that menu rooms show.
  o.lobbyKeys = {RoomKeys::kStart, RoomKeys::kMode, RoomKeys::kBlock};
  return o;
}

std::string Named(const char* prefix, Random& random, int below) {
  return prefix + std::to_string(random.Range(0, below));
}

}  // namespace

net::RoomOptions HubRoom(uint32_t playerTtlMs) { return Base(kHubMaxPlayers, playerTtlMs); }

net::RoomOptions HubGameRoom() {
  return WithHubGameKeys(Base(kGameRoomMaxPlayers, kHubGameRoomTtlMs));
}

net::RoomOptions CheckpointCourseRoom() {
  return WithHubGameKeys(Base(kCheckpointCourseMaxPlayers, kHubGameRoomTtlMs));
}

// The options equal those of HubGameRoom; only the name is drawn from a smaller range.
net::RoomOptions RandomModeRoom() { return HubGameRoom(); }

net::RoomOptions MenuRoom() {
  // The time-to-live is 0 here, against 3000 ms for game rooms entered from the hub.
  net::RoomOptions o = Base(kGameRoomMaxPlayers, 0);
  o.lobbyKeys = {RoomKeys::kStart, RoomKeys::kMode};
  return o;
}

net::RoomOptions OfflineRoom() {
  net::RoomOptions o = Base(1, 0);
  o.publishUserIds = false;
  o.visible = false;
  o.lobbyKeys = {RoomKeys::kStart, RoomKeys::kMode};
  return o;
}

std::string HubRoomName(Random& random) { return Named("GAME-", random, 99999); }
std::string HubGameRoomName(Random& random) { return Named("Game-", random, 9999); }
std::string RandomModeRoomName(Random& random) { return Named("Game-", random, 999); }
std::string MenuRoomName(Random& random, const std::string& typed) {
  // Only an empty text draws a number; a typed name is used unchanged, even if it is all blanks.
  return typed.empty() ? Named("Game-", random, 999) : typed;
}
std::string OfflineRoomName(Random& random) { return Named("Offline", random, 99999999); }

}  // namespace romp::game::RoomKinds
