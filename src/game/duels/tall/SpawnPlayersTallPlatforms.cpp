/*
 * Passes the configured start area to SpawnDuelWalker when enabled, and remembers the walker it
 * gets so that OnDisable can remove that same one.
 */
#include "game/duels/tall/SpawnPlayersTallPlatforms.h"

#include "engine/App.h"
#include "game/duels/DuelWalker.h"
#include "game/hub/ControllerPersFreeWalk.h"

namespace romp::game {

void SpawnPlayersTallPlatforms::OnEnable() {
  const WalkerArea area{x[0], x[1], y, z[0], z[1]};
  ControllerPersFreeWalk* walker =
      SpawnDuelWalker(app(), area, fallDeep1, "SpawnPlayersTallPlatforms");
  if (!walker) return;
  walker->fallDetector = false;
  walker_ = walker;
}

void SpawnPlayersTallPlatforms::OnDisable() { RemoveDuelWalker(app(), walker_); }

}  // namespace romp::game
