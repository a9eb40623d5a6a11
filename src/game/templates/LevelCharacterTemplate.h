#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The character every player owns in a party level (created over the network by this name).
inline constexpr const char* kLevelCharacterTemplate = "PlayerLevel";

// Registers the level character's template in the app's templates.
void RegisterLevelCharacterTemplate(App& app);

}  // namespace romp::game
