#pragma once

namespace romp::game {

// The walking character that every player owns in the hub (created over the network by this
// name). A name of the vocabulary, so the lobby can spawn it without the hub's template code.
inline constexpr const char* kHubCharacterTemplate = "PersFreeWalk";

}  // namespace romp::game
