#pragma once

#include <vector>

#include "engine/SceneManager.h"
#include "game/core/NetworkKeys.h"

namespace romp {
class App;
}

namespace romp::game {

// The scene the game opens on (the start menu), and the hub, which is loaded by its name.
inline constexpr int kEntrySceneIndex = 0;
inline constexpr const char* kHubSceneName = Scenes::kHubName;

// One row of the build list: the scene's index, its name and the builder that makes it.
struct GameSceneEntry {
  int index;
  const char* name;
  SceneBuilder build;
};

// The party game's scenes in build order: the start menu (0), the final results (1), the duels
// (2), the party levels (3 to 9), the checkpoint courses (10 to 12), the hub (13) and the
// front door's other scenes after it. The one place that says which scene sits at which index.
std::vector<GameSceneEntry> PartyGameScenes();

// The classic games keep their own numbers (1 to 7), which collide with the party scenes', so
// they have a list of their own and go into the build list at kClassicSceneBase + their number;
// they are loaded by name. Empty until the classic games arrive.
inline constexpr int kClassicSceneBase = 100;
std::vector<GameSceneEntry> ClassicGameScenes();

// Puts every scene the game has into the app's build list, with the templates they share.
void RegisterGameScenes(App& app);
// The templates and settings the scenes share, without the scenes (RegisterGameScenes does
// both; a build list of its own, as an older client's, needs this part too).
void RegisterGameTemplates(App& app);

}  // namespace romp::game
