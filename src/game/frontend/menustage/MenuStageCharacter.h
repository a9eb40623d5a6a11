#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The menu stage's character, created over the network by this name.
inline constexpr const char* kMenuStageCharacterTemplate = "PersMenu";

// Registers the menu stage's character: networked view and position stream, a capsule body,
// the camera rig, the nickname over its head, the animated model and the far-away figure,
// with the stage's controller, remote animation, gate registration and triggers.
void RegisterMenuStageCharacterTemplate(App& app);

}  // namespace romp::game
