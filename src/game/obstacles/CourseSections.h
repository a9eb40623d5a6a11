#pragma once

namespace romp::game {

class CourseBuilder;

// The sections of the straight courses, shared by the obstacle run and the race course: each
// about 150 units long and ending at a checkpoint flag, with a respawn point halfway when the
// builder's style has them. First jumps and spikes, hammers, gaps, water, a climb and drops,
// low tunnels and slime; then mixed rounds until the cursor has passed `untilZ`. The hammers
// all come within the first 570 units after the cursor's start.
void BuildCourseSections(CourseBuilder& c, float untilZ);

}  // namespace romp::game
