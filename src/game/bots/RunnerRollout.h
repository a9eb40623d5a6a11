#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace romp::game::bot {

// The obstacle run as the runner bot sees it: the colliders around the runner's lane as boxes
// (x relative to the runner, which never leaves its lane), moving ones with their expected
// path, and a quick simulation of the runner's own physics among them, so a plan (run, hold,
// jump now or later, jump again in the air) can be tried before a button is pressed.
struct CourseBox {
  float x0 = 0, x1 = 0;  // across, relative to the runner's lane
  float z0 = 0, z1 = 0;  // along the course
  float y0 = 0, y1 = 0;  // height
  // A moving box's expected offset from where it is now, one entry per physics step from now
  // (the last one holds on); empty for a box that stands still.
  std::vector<Vector3> path;
  bool deadly = false;  // "trap" (or "end"): touching it kills
  bool solid = true;    // the runner stands on it and bumps into it (not a trigger)
  bool walls = true;    // solid, and the runner's wall rays stop at it (not "trap" or "score")

  Vector3 OffsetAt(float t, float step) const;
};

// The runner's body and motion, in the course's units.
struct RunnerShape {
  float halfLength = 0.3f;  // along z (the capsule's radius)
  float bottom = 0;         // feet below the tracked point (negative: below)
  float top = 1;            // head above the tracked point
  float centre = 0.5f;      // where the runner's rays start, above the tracked point
  float wallGap = 0.05f;    // how far beyond the body the wall rays reach
  float ceilingRay = 0.5f;
  float runSpeed = 9.4f;  // units per second along +z
  float gravity = -30;
  float jumpSpeed = 10;       // vertical speed a jump gives (force × step / mass)
  float dragFactor = 1;       // per step
  float step = 0.02f;         // physics step
  float latency = 1 / 60.0f;  // a jump pressed now acts after the next frame's update
  float fallLimit = 6;        // this far below the lowest floor seen, the runner is lost
};

struct RunnerState {
  float z = 0, y = 0, vy = 0;
  int jumps = 2;
  bool slide = false;  // a slime slide: holding does not stop the runner
};

// A plan: hold still for `hold` seconds, then run; press jump `jump` seconds from now (< 0:
// never) and again `secondJump` seconds after that (< 0: never).
struct RunnerPlan {
  float hold = 0;
  float jump = -1;
  float secondJump = -1;
};

enum class RolloutEnd { Safe, Stuck, Dead };

struct RolloutResult {
  RolloutEnd end = RolloutEnd::Safe;
  float seconds = 0;  // how long it lasted (the time of death or of getting stuck)
  // A safe jump plan: how long the runner ran on from its last landing before trouble (up to
  // the settling time and the time looked on), i.e. how much room it leaves for the next press.
  float margin = 0;
};

class RunnerRollout {
 public:
  RunnerRollout(RunnerShape shape, std::vector<CourseBox> boxes);

  // Simulates the plan until its last jump has landed and `settle` more seconds passed without
  // harm (then on for `lookOn` seconds to measure its margin), or for `horizon` seconds when it
  // jumps no more; never longer than `limit`.
  RolloutResult Run(const RunnerState& start, const RunnerPlan& plan, float horizon, float settle,
                    float lookOn, float limit) const;

  const RunnerShape& shape() const { return shape_; }
  const std::vector<CourseBox>& boxes() const { return boxes_; }

 private:
  struct Body {
    float z, y, vy;
    int jumps;
  };
  // Whether the box, where it will be at time t, overlaps the given span of the lane.
  bool Touches(const CourseBox& b, float t, float z0, float z1, float y0, float y1) const;
  bool InLane(const CourseBox& b, const Vector3& offset) const;
  bool Deadly(const Body& body, float t) const;
  bool WallAhead(const Body& body, float t, float move) const;
  // Moves vertically by dy; lands (true) on a floor or bumps a ceiling on the way.
  void MoveVertically(Body& body, float t, float dy, bool& landed, bool& hitDeadly) const;
  bool CeilingOverhead(const Body& body, float t) const;

  RunnerShape shape_;
  std::vector<CourseBox> boxes_;
  float lowestFloor_ = 0;
};

}  // namespace romp::game::bot
