/*
 * Passes its template name and position to MasterManager, with a default rotation instead of its
 * own.
 */
#include "game/frontend/testing/InstantiateExample.h"

#include "engine/App.h"
#include "game/online/MasterManager.h"

namespace romp::game {

void InstantiateExample::Start() {
  MasterManager::NetworkInstantiate(app(), _shablon, transform().position(), Quaternion{});
}

}  // namespace romp::game
