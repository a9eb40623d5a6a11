#include "game/scenes/GameScenes.h"

#include "engine/App.h"
#include "game/online/GameSettings.h"
#include "game/scenes/HubScene.h"
#include "game/scenes/LevelScene.h"
#include "game/templates/HubCharacterTemplate.h"

namespace romp::game {

void RegisterGameScenes(App& app) {
  // Until the start menu exists the hub is the entry scene.
  app.scenes().AddScene(kEntrySceneIndex, kHubSceneName, BuildHubScene);
  RegisterHubCharacterTemplate(app);
  // The party match: final results (1) and the party levels (3 to 9).
  RegisterLevelScenes(app);
  // The app's one settings record; a second registration must not make another.
  auto& settings = app.Get<GameSettingsRecords>();
  if (settings.instances.empty()) GameSettings::Create(app);
}

}  // namespace romp::game
