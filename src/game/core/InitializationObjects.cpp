/*
 * Searches the scenes anew on each call and keeps no result, so callers have to check for null.
 */
#include "game/core/InitializationObjects.h"

#include "engine/App.h"

namespace romp::game {

InitializationObjects* InitializationObjects::Find(App& app) {
  auto* registry = app.scenes().FindObjectOfType<InitializationObjects>();
  if (!registry) app.log().Warning("InitializationObjects: the scene has no registry");
  return registry;
}

}  // namespace romp::game
