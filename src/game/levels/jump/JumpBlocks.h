#pragma once

#include <vector>

#include "game/levels/jump/LvLJumpWorldCreate.h"

namespace romp {
class App;
}

namespace romp::game {

// The block templates the jump tower is stacked from, each a room object built at the block's
// top centre (the character stands on y = 0 of the block):
//   "JumpBlockSide"    a plain side slab
//   "JumpBlockCentre"  a slab on the centre line with a score gate above it (none low down)
//   "JumpBlockGate"    a side slab with a score gate above it
//   "JumpBlockMoving"  a side slab tagged "blok" that slides along z once its animation starts
//   "JumpBlockSaw"     a long side slab with a spinning saw ("trap") in its middle
// Score gates are flat triggers across the whole tower 1.8 above the slab: every jump from the
// block passes one.
const std::vector<JumpBlockTemplate>& JumpTowerBlocks();

// Registers the templates above in the app's templates (once).
void RegisterJumpBlockTemplates(App& app);

// Height of a score gate above its block's top, and its half depth along z.
inline constexpr float kJumpGateRise = 1.8f;
inline constexpr float kJumpGateHalfDepth = 3.2f;
// The moving slab's travel either way along z, and one way's seconds.
inline constexpr float kJumpMoverTravel = 0.6f;
inline constexpr float kJumpMoverSeconds = 2;

}  // namespace romp::game
