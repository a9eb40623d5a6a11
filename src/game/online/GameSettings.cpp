/*
 * Each call makes a new heap object owned by the app's records, so returned references survive
 * growth of the list.
 */
#include "game/online/GameSettings.h"

#include "engine/App.h"

namespace romp::game {

GameSettings& GameSettings::Create(App& app) {
  auto& records = app.Get<GameSettingsRecords>();
  records.instances.push_back(std::make_unique<GameSettings>());
  return *records.instances.back();
}

}  // namespace romp::game
