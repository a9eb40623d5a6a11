#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The walkable menu stage: a small square where each player's character walks while the
// menus are open, with gates that open for characters near them, portals into games through
// the hub lobby, a far ledge and the way back to the start menu. Its room holds stages only.
inline constexpr const char* kMenuStageSceneName = "Menu Stage";
inline constexpr int kMenuStageSceneIndex = 19;
// The size of the stage's shared room: matchmaking matches by size, so this keeps stage and
// hub players in rooms of their own kind (the hub's hold seven).
inline constexpr int kMenuStageRoomPlayers = 6;

void BuildMenuStageScene(App& app);

}  // namespace romp::game
