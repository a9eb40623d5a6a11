#include "game/scenes/GameScenes.h"

#include "engine/App.h"
#include "game/scenes/HubScene.h"

namespace romp::game {

void RegisterGameScenes(App& app) {
  // Until the start menu exists the hub is the entry scene.
  app.scenes().AddScene(kEntrySceneIndex, kHubSceneName, BuildHubScene);
}

}  // namespace romp::game
