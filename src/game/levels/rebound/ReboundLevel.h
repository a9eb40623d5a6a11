#pragma once

namespace romp::game {

struct LevelSceneParts;

// The "Leap" level's scene content on the shared level frame: the shaft's foot (the start
// pillar, the walls below the first segment, the killing bottom), the summit deck above the
// last segment, the side camera, the spawn ranges, the hint, and the generator that has the
// host build the 100 segments.
void BuildReboundLevel(LevelSceneParts& parts);

}  // namespace romp::game
