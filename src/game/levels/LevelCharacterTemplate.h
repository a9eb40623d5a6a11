#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The character every player owns in a party level (created over the network by this name).
inline constexpr const char* kLevelCharacterTemplate = "PlayerLevel";
// The runner every player owns on the race checkpoint course.
inline constexpr const char* kCourseRunnerTemplate = "PlayerLevelFull";

// Registers the level characters' templates in the app's templates.
void RegisterLevelCharacterTemplate(App& app);

}  // namespace romp::game
