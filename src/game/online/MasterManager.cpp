#include "game/online/MasterManager.h"

#include "engine/App.h"
#include "game/online/GameSettings.h"

namespace romp::game {

GameSettings* MasterManager::Gamesettings(App& app) {
  auto* records = app.Find<GameSettingsRecords>();
  size_t count = records ? records->instances.size() : 0;
  if (count == 0) {
    app.log().Error(
        "MasterManager: no GameSettings in this app (GameSettings::Create at start-up)");
    return nullptr;
  }
  if (count > 1)
    app.log().Error("MasterManager: " + std::to_string(count) +
                    " GameSettings in this app; using the first (create only one)");
  return records->instances.front().get();
}

}  // namespace romp::game
