#pragma once

namespace romp::game {

struct LevelSceneParts;

// The "Fly" level's scene content (scene 3, level 1), on the shared level frame: the start
// perch under the spawn spots, the killing floor and ceiling ("end") along the whole flight,
// the course generator `CreateWorld1` with its obstacle templates, the camera's place behind
// the flyers, the hint and the scenery on both sides.
void BuildFlyCourse(LevelSceneParts& parts);

// How far along +z the floor, the ceiling and the scenery reach: past what the flyers cover
// in the level's 300 s at their pace.
inline constexpr float kFlyCourseLength = 2400;
// The killing floor's top and the ceiling's bottom.
inline constexpr float kFlyFloorTop = -6;
inline constexpr float kFlyCeiling = 8.5f;

}  // namespace romp::game
