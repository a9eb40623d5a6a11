#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vector3.h"

namespace romp {
class App;
}  // namespace romp

namespace romp::game {

class ControllerPersFreeWalk;

// Creates the local player's walking character from a template at a position, through the
// network so every player sees it, and hands it to the scene's emotion buttons. Null when it
// cannot (no session, an unknown template, or one without a ControllerPersFreeWalk); the
// reason is logged with `who` in front. The caller sets up the rest (falls, respawn spots).
ControllerPersFreeWalk* SpawnLocalWalker(App& app, const std::string& templateName,
                                         const Vector3& position, std::string_view who);

}  // namespace romp::game
