/*
 * Run advances one body step by step through a plan and reports how it ends. Each step applies a
 * due jump, then gravity and drag, then the forward move unless WallAhead blocks it, then
 * MoveVertically, and only after that judges death or being stuck. Boxes are never altered: every
 * test shifts them by their offset for the time in question, so the same course can be tried with
 * many plans.
 */
#include "game/bots/RunnerRollout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace romp::game::bot {

namespace {
// Contacts start a little before boxes overlap.
constexpr float kContact = 0.02f;
// A standing runner's body sinks a little into its floor (the contact margin): a floor top up
// to this far above its feet still carries it, and the bottom of its body slides over edges
// that low instead of stopping at them.
constexpr float kStandTolerance = 0.15f;
// A runner pressed against a wall this long is stuck.
constexpr float kStuckSeconds = 0.1f;
// Only this much of the capsule's length rests on a ledge (its bottom is round).
constexpr float kFootShare = 0.8f;
}  // namespace

RunnerRollout::RunnerRollout(RunnerShape shape, std::vector<CourseBox> boxes)
    : shape_(shape), boxes_(std::move(boxes)) {
  // With no solid box this stays at the largest float, and Run's minimum then falls back on the
  // height of the runner's feet at the start.
  lowestFloor_ = std::numeric_limits<float>::max();
  for (const CourseBox& b : boxes_)
    if (b.solid) lowestFloor_ = std::min(lowestFloor_, b.y1);
}

Vector3 CourseBox::OffsetAt(float t, float step) const {
  if (path.empty()) return {};
  // Adding a half before truncating picks the nearest step, so a quotient of 2.9999 still gives
  // entry 3. Times past the end use the last entry.
  const auto i = static_cast<size_t>(std::max(0.0f, t / step + 0.5f));
  return path[std::min(i, path.size() - 1)];
}

bool RunnerRollout::InLane(const CourseBox& b, const Vector3& d) const {
  return b.x0 + d.x < shape_.halfLength && b.x1 + d.x > -shape_.halfLength;
}

bool RunnerRollout::Touches(const CourseBox& b, float t, float z0, float z1, float y0,
                            float y1) const {
  const Vector3 d = b.OffsetAt(t, shape_.step);
  return InLane(b, d) && b.z0 + d.z < z1 && b.z1 + d.z > z0 && b.y0 + d.y < y1 && b.y1 + d.y > y0;
}

bool RunnerRollout::Deadly(const Body& body, float t) const {
  const float z0 = body.z - shape_.halfLength - kContact,
              z1 = body.z + shape_.halfLength + kContact;
  const float y0 = body.y + shape_.bottom - kContact, y1 = body.y + shape_.top + kContact;
  for (const CourseBox& b : boxes_)
    if (b.deadly && Touches(b, t, z0, z1, y0, y1)) return true;
  return false;
}

// The span starts kStandTolerance above the feet, so the floor and low edges do not count as
// walls, and ends just under the head, so a ceiling it brushes does not either. It reaches as far
// as this step's move plus the gap: 0.188 + 0.05 with the default shape.
bool RunnerRollout::WallAhead(const Body& body, float t, float move) const {
  const float front = body.z + shape_.halfLength;
  for (const CourseBox& b : boxes_)
    if (b.walls &&
        Touches(b, t, front - kContact, front + shape_.wallGap + move,
                body.y + shape_.bottom + kStandTolerance, body.y + shape_.top - kContact))
      return true;
  return false;
}

void RunnerRollout::MoveVertically(Body& body, float t, float dy, bool& landed,
                                   bool& hitDeadly) const {
  const float foot = shape_.halfLength * kFootShare;
  const float z0 = body.z - foot, z1 = body.z + foot;
  const CourseBox* hit = nullptr;
  if (dy <= 0) {
    const float feet = body.y + shape_.bottom;
    // The lowest height the feet can reach this step. The highest top between it and
    // kStandTolerance above the feet wins: feet at 1 falling 0.2 catch tops from 0.799 to 1.15, so
    // a landing can also lift the body slightly.
    float best = feet + dy - 1e-3f;
    for (const CourseBox& b : boxes_) {
      const Vector3 d = b.OffsetAt(t, shape_.step);
      if (!b.solid || !InLane(b, d) || b.z0 + d.z >= z1 || b.z1 + d.z <= z0) continue;
      const float top = b.y1 + d.y;
      if (top >= best && top <= feet + kStandTolerance) {
        best = top;
        hit = &b;
      }
    }
    if (hit) {
      body.y = best - shape_.bottom;
      body.vy = 0;
      landed = true;
    } else {
      body.y += dy;
    }
  } else {
    const float head = body.y + shape_.top;
    float best = head + dy + 1e-3f;
    for (const CourseBox& b : boxes_) {
      const Vector3 d = b.OffsetAt(t, shape_.step);
      if (!b.solid || !InLane(b, d) || b.z0 + d.z >= z1 || b.z1 + d.z <= z0) continue;
      const float bottom = b.y0 + d.y;
      if (bottom <= best && bottom >= head - kStandTolerance) {
        best = bottom;
        hit = &b;
      }
    }
    if (hit) {
      body.y = best - shape_.top;
      body.vy = 0;
    } else {
      body.y += dy;
    }
  }
  if (hit && hit->deadly) hitDeadly = true;
}

// Tests a thin column above the body's centre. Run uses it to withhold new jumps from a runner
// that lands with something solid close overhead.
bool RunnerRollout::CeilingOverhead(const Body& body, float t) const {
  const float y = body.y + shape_.centre;
  for (const CourseBox& b : boxes_)
    if (b.solid && Touches(b, t, body.z - 1e-3f, body.z + 1e-3f, y, y + shape_.ceilingRay) &&
        !Touches(b, t, body.z - 1e-3f, body.z + 1e-3f, y - 1e-3f,
                 y))  // rays skip what they start in
      return true;
  return false;
}

RolloutResult RunnerRollout::Run(const RunnerState& start, const RunnerPlan& plan, float horizon,
                                 float settle, float lookOn, float limit) const {
  const float dt = shape_.step;
  // Turns a press time into the step where it acts, rounding up: with the defaults, a press at 0
  // gives 0.83 and acts in step 1. The small subtraction keeps float noise from pushing an exact
  // multiple one step later.
  auto stepOf = [&](float seconds) {
    return static_cast<int>(std::ceil((seconds + shape_.latency) / dt - 1e-4f));
  };
  const int firstJump = plan.jump >= 0 ? stepOf(plan.jump) : -1;
  const int secondJump =
      plan.jump >= 0 && plan.secondJump >= 0 ? stepOf(plan.jump + plan.secondJump) : -1;
  const int lastJump = std::max(firstJump, secondJump);
  // Including the starting feet keeps a runner that begins below every floor from counting as lost
  // at once.
  const float floor = std::min(lowestFloor_, start.y + shape_.bottom) - shape_.fallLimit;

  Body body{start.z, start.y, start.vy, start.jumps};
  float stuck = 0;
  float landedAt = -1;
  float settledAt = -1;  // the plan has stood its settling time: now only the margin is measured
  const int steps = static_cast<int>(std::ceil(limit / dt));
  for (int k = 1; k <= steps; ++k) {
    const float t = static_cast<float>(k) * dt;
    if ((k == firstJump || k == secondJump) && body.jumps > 0) {
      body.vy = shape_.jumpSpeed;
      --body.jumps;
      landedAt = -1;
    }
    body.vy = (body.vy + shape_.gravity * dt) * shape_.dragFactor;

    const bool holding = t <= plan.hold && !start.slide;
    float move = holding ? 0 : shape_.runSpeed * dt;
    // Only unbroken blocking adds up; a free step or a hold clears the count, so waiting in front
    // of a wall is not being stuck.
    if (move > 0 && WallAhead(body, t, move)) {
      move = 0;
      stuck += dt;
    } else {
      stuck = 0;
    }
    body.z += move;

    bool landed = false, hitDeadly = false;
    MoveVertically(body, t, body.vy * dt, landed, hitDeadly);
    if (landed && body.jumps < 2 && !CeilingOverhead(body, t)) body.jumps = 2;
    const bool dead = hitDeadly || Deadly(body, t) || body.y + shape_.bottom < floor;
    if (dead || stuck >= kStuckSeconds) {
      // Trouble after settling does not fail the plan, it only ends the margin. Landed at 1.0 with
      // a settle of 0.3, a death at 1.5 still returns Safe with margin 0.5.
      if (settledAt >= 0) return {RolloutEnd::Safe, t, t - landedAt};
      return {dead ? RolloutEnd::Dead : RolloutEnd::Stuck, t, 0};
    }

    // Until the last jump a plan can fail but cannot succeed, so landings between two jumps do not
    // start the settling time.
    if (lastJump > 0 && (k < lastJump)) continue;
    if (lastJump > 0) {
      if (settledAt < 0) {
        if (landed && landedAt < 0) landedAt = t;
        // Leaving the ground before settling restarts the wait at the next landing.
        if (!landed) landedAt = -1;
        if (landedAt >= 0 && t - landedAt >= settle) settledAt = t;
      }
      if (settledAt >= 0 && t - settledAt >= lookOn) return {RolloutEnd::Safe, t, t - landedAt};
    } else if (t >= horizon) {
      return {RolloutEnd::Safe, t, horizon};
    }
  }
  return {RolloutEnd::Safe, limit, landedAt >= 0 ? limit - landedAt : limit};
}

}  // namespace romp::game::bot
