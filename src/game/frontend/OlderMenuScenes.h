#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The older three-page menu, by its scene names: "Menu 1" (nickname entry), "Menu 2" (the
// multiplayer page) and "Menu3" (the single-player page).
inline constexpr const char* kOlderNicknameSceneName = "Menu 1";
inline constexpr const char* kOlderMultiplayerSceneName = "Menu 2";
inline constexpr const char* kOlderSingleplayerSceneName = "Menu3";
inline constexpr int kOlderNicknameSceneIndex = 14;
inline constexpr int kOlderMultiplayerSceneIndex = 15;
inline constexpr int kOlderSingleplayerSceneIndex = 16;

void BuildOlderNicknameScene(App& app);
void BuildOlderMultiplayerScene(App& app);
void BuildOlderSingleplayerScene(App& app);

}  // namespace romp::game
