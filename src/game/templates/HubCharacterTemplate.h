#pragma once

namespace romp {
class App;
}

namespace romp::game {

// The walking character that every player owns in the hub (created over the network by this
// name).
inline constexpr const char* kHubCharacterTemplate = "PersFreeWalk";

// Registers the walking character's template in the app's templates.
void RegisterHubCharacterTemplate(App& app);

}  // namespace romp::game
