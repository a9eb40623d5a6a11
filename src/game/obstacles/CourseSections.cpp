/*
 * Lays out the straight courses as a fixed script of calls on one CourseBuilder. Each section
 * opens with a sign, places one midpoint and closes with a checkpoint. Nothing is returned: the
 * pieces follow one another in call order, so reordering lines reorders the course. Seven fixed
 * sections run once, then mixed rounds repeat until the builder's z reaches the requested end.
 */
#include "game/obstacles/CourseSections.h"

#include <string>

#include "game/core/GameText.h"
#include "game/obstacles/CourseBuilder.h"

namespace romp::game {

namespace {

void JumpsAndSpikes(CourseBuilder& c) {
  c.Sign(GameText(c.app(), "course.jumpTheBlocks"));
  c.Hurdle();
  c.Spikes();
  c.Hurdle();
  c.Run(6, 6);
  c.MidPoint();
  c.Spikes();
  c.Hurdle(1.0f);
  c.Spikes();
  c.Run(10, 5);
  c.Hammer();
  c.Hurdle();
  c.Hurdle(1.0f);
  c.Spikes();
  c.Spikes();
  c.Run(8, 4);
  c.Sign(GameText(c.app(), "course.bigWall"));
  c.Wall();
  c.Hurdle();
  c.Spikes();
  c.Run(12, 6);
  c.SpikeTrap();
  c.Checkpoint();
}

void Hammers(CourseBuilder& c) {
  c.Sign(GameText(c.app(), "course.waitForTheHammer"));
  c.Pillar();
  c.Hammer();
  c.Hammer();
  c.Run(8, 4);
  c.MidPoint();
  c.Crusher();
  c.Hurdle();
  c.Hammer();
  c.Spikes();
  c.Hammer();
  c.Pit(3);
  c.Hammer();
  c.Hurdle();
  c.Hammer();
  c.Spikes();
  c.Run(12, 6);
  c.Checkpoint();
}

void Pits(CourseBuilder& c) {
  c.Sign(GameText(c.app(), "course.mindTheGaps"));
  c.Pit(3);
  c.MidPoint();
  c.Pit(3.5f);
  c.Spikes();
  c.Pit(4);
  c.Hurdle();
  c.Saw();
  c.Hammer();
  c.Pit(3);
  c.Run(6, 6);
  c.CrumblingBridge(4);
  c.Pit(8);  // wider than one jump
  c.Spikes();
  c.Pit(4);
  // The last hammer of the course. One added to a later section could land beyond the 570 units in
  // which heavy pieces are switched.
  c.Hammer();
  c.Run(10, 5);
  c.Checkpoint();
}

void Water(CourseBuilder& c) {
  c.Sign(GameText(c.app(), "course.waterSlows"));
  c.Water(30, 2);
  c.Hurdle();
  c.Water(20, 1);
  c.MidPoint();
  c.Spikes();
  c.Run(10, 5);
  c.Water(36, 3);
  c.Pit(3);
  c.Hurdle();
  c.Run(12, 6);
  c.Checkpoint();
}

// The climb cancels out: six steps of 1 go up and three drops of 2 come down, so a change to one
// side needs the same change to the other.
void Climb(CourseBuilder& c) {
  c.Sign(GameText(c.app(), "course.upWeGo"));
  for (int i = 0; i < 4; ++i) c.StepUp(1);
  c.Run(8, 4);
  c.MidPoint();
  c.Spikes();
  c.Hurdle();
  c.Pit(3);
  c.StepUp(1);
  c.StepUp(1);
  c.Run(10, 5);
  c.Spikes();
  c.Drop(2);
  c.Hurdle();
  c.Drop(2);
  c.Spikes();
  c.Drop(2);
  c.Run(8, 4);
  c.Checkpoint();
}

void Tunnels(CourseBuilder& c) {
  c.Sign(GameText(c.app(), "course.lowCeiling"));
  c.Tunnel(30, 2.2f, 3);
  c.Run(6, 6);
  c.MidPoint();
  c.Spikes();
  c.Tunnel(24, 2.0f, 2);
  c.Hurdle();
  c.Wall();
  c.Tunnel(30, 2.2f, 3);
  c.Spikes();
  c.Run(10, 5);
  c.Checkpoint();
}

void Slime(CourseBuilder& c) {
  c.Sign(GameText(c.app(), "course.slime"));
  c.Slime(14);
  c.Hurdle();
  c.Slime(18);
  c.Pit(3);
  c.MidPoint();
  c.Run(6, 6);
  c.Slime(22);
  c.Hurdle();
  c.Wall();
  c.Run(12, 6);
  c.Checkpoint();
}

// The later sections mix everything (the heavy hammers stay in the first stretch).
void Mixed(CourseBuilder& c, int round) {
  // The number is appended directly, so any space before it must come from the text itself. Rounds
  // count from 0 and signs from 1.
  c.Sign(GameText(c.app(), "course.keepGoing") + std::to_string(round + 1));
  c.Hurdle();
  c.Spikes();
  c.Pit(3.5f);
  c.Water(18, 1);
  c.StepUp(1);
  c.Spikes();
  c.Hurdle(1.0f);
  c.Drop(1);
  c.MidPoint();
  c.Tunnel(16, 2.1f, 2);
  c.Slime(12);
  c.Wall();
  // Only odd rounds get the wide gap, so it appears after the signs numbered 2, 4 and so on.
  if (round % 2 == 1) c.Pit(8);
  c.Spikes();
  c.Hurdle();
  c.Run(10, 5);
  c.Checkpoint();
}

}  // namespace

void BuildCourseSections(CourseBuilder& c, float untilZ) {
  // The sections with hammers first: the party runner switches heavy pieces once, for the
  // first 570 units.
  JumpsAndSpikes(c);
  Hammers(c);
  Pits(c);
  Water(c);
  Climb(c);
  Tunnels(c);
  Slime(c);
  // The end is tested between rounds only, so the last round may run past `untilZ`, and none is
  // built if the fixed sections already reach it.
  for (int round = 0; c.z() < untilZ; ++round) Mixed(c, round);
}

}  // namespace romp::game
