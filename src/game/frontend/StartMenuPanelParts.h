#pragma once

#include "engine/math/Color.h"

namespace romp {
class GameObject;
}

namespace romp::game {

class FirstMenu;
struct StartMenuParts;

// The pieces BuildStartMenuPanels puts together, one builder each (StartMenuPanels.cpp,
// StartMenuSettingsPanel.cpp). Each places its panel on the screen canvas and sets the
// FirstMenu fields that point into it.
namespace StartMenuPanels {

// Every panel's plate: dark and nearly opaque, so its texts read over the 3D stage.
inline constexpr Color kPanelColor{0.08f, 0.1f, 0.18f, 0.94f};

// Page 5's panel: nickname, frame rate, quality, the two consent switches and close. Hidden
// until the mode menu opens the page.
GameObject* BuildSettingsPanel(StartMenuParts& parts, FirstMenu& menu);

}  // namespace StartMenuPanels

}  // namespace romp::game
