#pragma once

#include "engine/math/Vector3.h"

namespace romp {
class App;
class Button;
class GameObject;
}  // namespace romp

namespace romp::game {

class CheckOpenChestIslands;
class InitializationObjects;

// The hub's hidden island area, far off the square and inactive until portal "-4" opens it:
// islands to jump across, with pits ("Trig Fall Islands") under them that put a faller back on
// its island, waving flags ("Trig Prapor Islands"), the 777-coin chest "Chest777" on the far
// island and the landing point. Its exit button goes on `canvas`, hidden. The registry gets
// the area, the landing point and the button.
struct IslandArea {
  static constexpr Vector3 kPosition{300, 20, 0};  // out of sight of the square

  GameObject* root = nullptr;
  CheckOpenChestIslands* check = nullptr;
  Button* exitButton = nullptr;
};
IslandArea BuildIslandArea(App& app, GameObject* canvas, InitializationObjects& registry);

}  // namespace romp::game
