#pragma once

#include <string_view>

#include "engine/ObjectRef.h"

namespace romp {
class App;
}

namespace romp::game {

class ControllerPersFreeWalk;

// Where a walking duel puts its players: x and z ranges at one height.
struct WalkerArea {
  float x0 = 0, x1 = 0;
  float y = 0;
  float z0 = 0, z1 = 0;
};

// The walking duels' one way to bring the local player's hub character in and out: created
// over the network at a random point of `area` with its fall height set; null (logged with
// `who`) when it cannot be made. The caller decides about fall detection and respawn.
ControllerPersFreeWalk* SpawnDuelWalker(App& app, const WalkerArea& area, float fallDeep,
                                        std::string_view who);
// Points the character's fall respawn box at `area`.
void SetWalkerRespawn(ControllerPersFreeWalk& walker, const WalkerArea& area);
// Destroys the character everywhere (if it is still there) and clears the handle.
void RemoveDuelWalker(App& app, ObjectRef<ControllerPersFreeWalk>& walker);

}  // namespace romp::game
