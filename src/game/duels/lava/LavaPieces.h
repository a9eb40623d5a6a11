#pragma once

#include <vector>

#include "game/duels/lava/LavaTower.h"

namespace romp {
class App;
}

namespace romp::game {

// The lava tower's networked pieces: the ramps the host stacks into a spiral and the top piece
// with the portal. Every client registers them so it can make what the host creates.
namespace LavaPieces {

inline constexpr const char* kTopTemplate = "LavaTowerTop";
// The ramp templates, in the order of their sizes.
const std::vector<const char*>& RampTemplates();
// Their sizes as their ShablonParametrs1 say (x advance, y rise).
std::vector<LavaTower::PieceSize> RampSizes();

void Register(App& app);

}  // namespace LavaPieces

}  // namespace romp::game
