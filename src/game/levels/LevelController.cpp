/*
 * Two set-up checks on a character: whether the scene plays the given level, and whether the
 * character belongs to the local player.
 */
#include "game/levels/LevelController.h"

#include "engine/App.h"
#include "engine/Component.h"
#include "game/match/SyncScreept1.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

bool ClaimLevel(Component& controller, int level) {
  const auto* sync = controller.app().scenes().FindObjectOfType<SyncScreept1>();
  // The null test must come first, since levelId is read through sync.
  if (!sync || sync->levelId == level) return true;
  controller.SetEnabled(false);
  return false;
}

bool OwnsCharacter(const Component& controller) {
  const auto* view = controller.GetComponent<net::NetworkView>();
  return !view || view->isMine();
}

}  // namespace romp::game
