#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The test scenes of the multiplayer service, reached from the older multiplayer page:
// "Lobby Test" (connect, make or join the room "123", go to the hub with it) and
// "Network Test" (templates created over the network by path, the colour event, the
// keyboard movers and the random number button).
inline constexpr const char* kLobbyTestSceneName = "Lobby Test";
inline constexpr const char* kNetworkTestSceneName = "Network Test";
inline constexpr int kLobbyTestSceneIndex = 17;
inline constexpr int kNetworkTestSceneIndex = 18;

void BuildLobbyTestScene(App& app);
void BuildNetworkTestScene(App& app);

}  // namespace romp::game
