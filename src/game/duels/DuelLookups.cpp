/*
 * Finds the duels scene's shared components through its registry. Nothing is cached: each call
 * starts from the registry again and returns null as soon as a link is missing, so callers must
 * test the result.
 */
#include "game/duels/DuelLookups.h"

#include "engine/App.h"
#include "game/core/InitializationObjects.h"
#include "game/duels/DuelsInterface.h"
#include "game/duels/SyncScreept2.h"

namespace romp::game::DuelLookups {

SyncScreept2* Sync(App& app) {
  InitializationObjects* registry = InitializationObjects::Find(app);
  // The registry holds the object here, so the component is fetched from it; the sound bank below
  // is held directly.
  GameObject* sync = registry ? registry->syncScreept2.Get() : nullptr;
  return sync ? sync->GetComponent<SyncScreept2>() : nullptr;
}

DuelsInterface* Scores(App& app) {
  InitializationObjects* registry = InitializationObjects::Find(app);
  GameObject* board = registry ? registry->duelsInterface.Get() : nullptr;
  return board ? board->GetComponent<DuelsInterface>() : nullptr;
}

SoundController2* Bank(App& app) {
  InitializationObjects* registry = InitializationObjects::Find(app);
  return registry ? registry->soundController2.Get() : nullptr;
}

bool InPlay(App& app) {
  const SyncScreept2* sync = Sync(app);
  return !sync || sync->stateTimes == SyncScreept2::kPlay;
}

}  // namespace romp::game::DuelLookups
