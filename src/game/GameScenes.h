#pragma once

#include <vector>

#include "engine/SceneManager.h"

namespace romp {
class App;
}

namespace romp::game {

// The scene numbers of the build list and the hub's name.
inline constexpr int kEntrySceneIndex = 0;
inline constexpr const char* kHubSceneName = "SUPER Online";

// One row of the build list: the scene's index, its name and the builder that makes it.
struct GameSceneEntry {
  int index;
  const char* name;
  SceneBuilder build;
};

// The party game's scenes in build order: the hub (0), the final results (1), the duels (2),
// the party levels
// (3 to 9) and the checkpoint courses (10 to 12). The one place that says which scene sits at
// which index.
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
