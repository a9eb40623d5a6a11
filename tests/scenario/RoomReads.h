#pragma once

// What the scenario tests read of a client's room: its integer properties and the players'
// as that client sees them (-1 for "not there").

#include <string>

#include "ScenarioWorld.h"
#include "game/core/RoomValues.h"
#include "game/match/PlayersScore.h"

namespace romp::test {

// A room property that holds an int; -1 outside a room, when absent or of another type.
inline int RoomInt(App& app, const char* key) {
  const net::ClientRoom* room = ScenarioWorld::ClientOf(app).Room();
  if (!room) return -1;
  return game::IntOr(room->properties, key, -1);
}

// A player's integer property as `viewer` sees it; -1 when the viewer is in no room or the
// player is not in it.
inline int SeenPlayerInt(App& viewer, const std::string& nickname, const char* key) {
  const net::ClientRoom* room = ScenarioWorld::ClientOf(viewer).Room();
  if (!room) return -1;
  for (const auto& [number, p] : room->players)
    if (p.nickname == nickname) return game::PlayerInt(p, key);
  return -1;
}

}  // namespace romp::test
