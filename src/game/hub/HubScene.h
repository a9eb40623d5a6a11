#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace romp {
class App;
class Button;
class GameObject;
class Image;
}  // namespace romp

namespace romp::game {

class ButtonsEmotionChose;
class InitializationObjects;

// The online hub "SUPER Online": a square with platforms, ramps and portals where up to seven
// players walk, jump and play emotions. Its lobby controller connects as the scene opens.
void BuildHubScene(App& app);

// A portal gate "Portal<name>": two posts, a beam, a glowing face, a sign with `label` (the
// shown text, in the player's language) over it, and the trigger (tagged "Portal") named
// `portal`, the name the walking character reads ("0", "9", "99", ...). The gate's front faces
// +z turned by `yaw` degrees.
GameObject* BuildPortalGate(App& app, GameObject* parent, const std::string& portal,
                            const std::string& name, const std::string& label, Vector3 position,
                            float yaw, Color glow);

// The walking character's screen controls, shared by every scene that walks: the stick panel
// "ControlPanelFreeWalk" (the local character switches it on), the jump button "JumpB" and the
// emotion row "ButtonsEmotions" with its buttons bound to the row. The jump button and the
// emotion row start hidden; the scene shows them when its character is there to use them.
struct WalkControls {
  GameObject* controlPanel = nullptr;
  Image* circle = nullptr;
  Button* jump = nullptr;
  GameObject* emotionsPanel = nullptr;
  ButtonsEmotionChose* emotionRow = nullptr;
  std::vector<Button*> emotionButtons;
  Button* emotionToggle = nullptr;
};
WalkControls BuildWalkControls(App& app, GameObject* canvas);
// Puts the controls where the walking character looks for them.
void RegisterWalkControls(InitializationObjects& registry, const WalkControls& controls);

}  // namespace romp::game
