#pragma once

namespace romp {
class App;
}

namespace romp::game {

inline constexpr const char* kStartMenuSceneName = "Start Menu";

// The start menu (build index 0), where the game opens and where leaving a game, a lost
// connection and the way out of the duels lead: the mode and character stage, the start
// menu's panels, the room pages with the roster and the room list, and the connection.
void BuildStartMenuScene(App& app);

}  // namespace romp::game
