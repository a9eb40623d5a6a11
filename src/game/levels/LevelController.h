#pragma once

namespace romp {
class Component;
}

namespace romp::game {

// What every party level controller does first at set-up. The level character carries all
// seven controllers side by side, so each one switches itself off (and returns false) in a
// scene of another level; a scene without a synchroniser keeps it, so a controller can be
// tested on a bare character.
bool ClaimLevel(Component& controller, int level);

// The local player owns this character (a character without a network view counts as owned).
bool OwnsCharacter(const Component& controller);

}  // namespace romp::game
