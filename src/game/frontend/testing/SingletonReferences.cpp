/*
 * Fetches the MasterManager pointer in Awake and keeps it.
 */
#include "game/frontend/testing/SingletonReferences.h"

#include "game/online/MasterManager.h"

namespace romp::game {

void SingletonReferences::Awake() { _masterManager = MasterManager::Instance(app()); }

}  // namespace romp::game
