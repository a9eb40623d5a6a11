#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The scene numbers of the build list and the hub's name.
inline constexpr int kEntrySceneIndex = 0;
inline constexpr const char* kHubSceneName = "SUPER Online";

// Puts every scene the game has into the app's build list.
void RegisterGameScenes(App& app);

}  // namespace romp::game
