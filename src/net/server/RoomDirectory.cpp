/*
 * Decides whether a room may be offered to a random joiner: visibility, free seats, size, the
 * user's own seats and the wanted properties must all pass.
 */
#include "net/server/RoomDirectory.h"

namespace romp::net {

bool RoomDirectory::Matches(const Room& room, const MatchRequest& request) {
  const RoomOptions& o = room.Options();
  if (!o.visible || !o.open || room.Full()) return false;
  if (request.expectedMaxPlayers != 0 && o.maxPlayers != request.expectedMaxPlayers) return false;
  if (!request.skipSeatOf.empty())
    for (const auto& [number, actor] : room.Actors())
      if (actor.userId == request.skipSeatOf) return false;
  if (request.expectedProperties) {
    for (const auto& [key, want] : *request.expectedProperties) {
      auto it = room.Properties().find(key);
      // Only lobby-visible properties can be matched on, as only those are listed.
      bool present = it != room.Properties().end() && room.IsLobbyKey(key);
      // A null want asks for absence: it fails if the key is set and lobby-visible, but passes if
      // the key is set yet not lobby-visible.
      if (want.IsNull() ? present : (!present || it->second != want)) return false;
    }
  }
  return true;
}

}  // namespace romp::net
