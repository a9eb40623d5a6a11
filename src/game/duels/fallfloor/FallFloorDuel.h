#pragma once

namespace romp::game {

struct DuelSceneParts;

// The falling floor duel's arena under its root: the start and end platforms, the finish
// "FallFloorFinish", the tiles' keeper and the spawner.
void BuildFallFloorDuel(DuelSceneParts& parts);

}  // namespace romp::game
