#include "game/bots/FlyBot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/math/Mathf.h"
#include "game/bots/BotApp.h"
#include "game/core/Tags.h"
#include "game/levels/flappy/FlappySuperController.h"
#include "game/levels/flappy/FlyCourse.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace romp::game {

namespace {

constexpr float kGravity = -FlappySuperController::kGravity.y;
// The template's body: mass 10, capsule centre 0.47 above the feet, half its height.
constexpr float kMass = 10;
constexpr float kStep = 0.02f;
constexpr float kFlapSpeed = FlappySuperController::kFlapForce * kStep / kMass;  // 9 units/s
constexpr float kCentreRise = 0.47f;
constexpr float kHalfBody = 0.47f;
constexpr float kClear = 0.08f;  // head and feet room kept to the walls
// Forward rays: every kRayStep of height, kLookAhead long, from just behind the body so a
// wall it is passing through still counts.
constexpr float kRayStep = 0.2f;
constexpr float kLookAhead = 16;
constexpr float kRayBehind = 0.25f;
// A ray that runs this much past the nearest wall passes through its gap.
constexpr float kThroughGap = 0.6f;
// Outside walls the band is the killing floor and ceiling.
constexpr float kFarUp = 30;
// Flapping as it falls past the same height, the flyer settles into a climb of about this much
// (the fall it flaps at is halved: 6 units/s down become 6 up).
constexpr float kCycle = 1.4f;
// Closer than this to a wall the body must already be inside the way through it.
constexpr float kNearWall = 3.5f;
// Closer than this (from the rays' start) the body's front is at the wall.
constexpr float kReachWall = kRayBehind + 0.5f;
// How far on a plan looks: a second of flight.
constexpr int kPlanSteps = 50;

// What kills the flyer: walls ("trap"), floor and ceiling ("end"). Gates are flown through,
// and the untagged start perch only holds a flyer that has not started.
bool Blocks(const Collider& c, const GameObject& own) {
  const GameObject& o = c.gameObject();
  for (const GameObject* p = &o; p; p = p->parent())
    if (p == &own) return false;
  return o.CompareTag(Tags::kTrap) || o.CompareTag(Tags::kEnd);
}

float FirstBlock(PhysicsWorld& world, const Vector3& from, const Vector3& dir, float length,
                 const GameObject& own) {
  for (const RaycastHit& h : world.RaycastAll(from, dir, length))
    if (h.collider && Blocks(*h.collider, own)) return h.distance;
  return Mathf::kInfinity;
}

}  // namespace

FlyBot::FlyBot(uint64_t seed) : random_(seed) { aimShift_ = random_.Range(-0.1f, 0.1f); }

float FlyBot::ApexAfterFlap(float y, float vy, int stepsBefore) {
  // Step by step as the physics goes: the frame after the click steps, then flaps (halving a
  // fall); the push acts at the step after that.
  float v = vy;
  for (int i = 0; i < stepsBefore; ++i) {
    v -= kGravity * kStep;
    y += v * kStep;
  }
  if (v < 0) v *= 0.5f;
  v += kFlapSpeed;
  float top = y;
  for (int i = 0; i < 200 && (i == 0 || v > 0); ++i) {
    v -= kGravity * kStep;
    y += v * kStep;
    top = std::max(top, y);
  }
  return top;
}

bool FlyBot::ShouldFlap(const Sight& sight, float y, float vy, float frameSeconds) {
  auto heightAt = [&](float t) { return y + vy * t - 0.5f * kGravity * t * t; };
  // The click acts after the next frame's steps and pushes at the step after them.
  const int frameSteps = std::max(1, static_cast<int>(std::lround(frameSeconds / kStep)));
  const float lead = kStep * static_cast<float>(frameSteps + 1);
  const float vAt = vy - kGravity * lead;
  if (vAt >= 0) return false;  // still rising: a flap now only overshoots
  // A flap a frame later would come too low: flap now, whatever the top says.
  if (heightAt(lead + frameSeconds) < sight.lowest - kClear) return true;
  return heightAt(lead) < sight.aim && ApexAfterFlap(y, vy, frameSteps) <= sight.highest;
}

namespace {

struct Span {
  float low = 0, high = 0;
  bool found = false;
};

// The run of heights whose forward rays pass the nearest wall, nearest to `y`.
Span WayThrough(const std::vector<float>& heights, const std::vector<float>& reach, float nearest,
                float y) {
  Span best;
  float bestMiss = Mathf::kInfinity;
  for (size_t i = 0; i < heights.size();) {
    if (reach[i] <= nearest + kThroughGap) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j + 1 < heights.size() && reach[j + 1] > nearest + kThroughGap) ++j;
    const Span run{heights[i] - kRayStep * 0.5f, heights[j] + kRayStep * 0.5f, true};
    const float miss = std::fabs((run.low + run.high) * 0.5f - y);
    if (miss < bestMiss) bestMiss = miss, best = run;
    i = j + 1;
  }
  return best;
}

// The centre heights a body keeps inside a span, head and feet clear.
Span CentreRoom(const Span& s) {
  return {s.low + kHalfBody + kClear, s.high - kHalfBody - kClear, s.found};
}

}  // namespace

namespace {

// The bounds and aim from the rooms, for a body `ahead` units on from where it looked.
void ShapeSight(FlyBot::Sight& s, float ahead) {
  s.lowest = s.roomLow;
  s.highest = s.roomHigh;
  float low = s.roomLow, high = s.roomHigh;
  if (s.wallAhead) {
    const float toWall = s.wallDistance - ahead;
    low = s.wayLow, high = s.wayHigh;
    // No flap may carry the body over the way through; close to the wall it must not be
    // under it either, and at the wall it is inside the way.
    s.highest = std::max(std::min(s.highest, s.wayHigh), s.lowest);
    if (toWall < kNearWall) s.lowest = std::min(std::max(s.lowest, s.wayLow), s.highest);
    if (toWall < kReachWall) s.lowest = s.wayLow, s.highest = s.wayHigh;
  }
  // The steady flap cycle climbs about kCycle above where it flaps: keep it in the middle.
  const float middle = (low + high) * 0.5f - kCycle * 0.5f + s.aimShift;
  s.aim = std::clamp(middle, s.lowest + 0.05f, std::max(s.lowest + 0.05f, s.highest - kCycle));
}

// The centre heights the body may take `ahead` units on without touching a wall.
Span ClearAt(const FlyBot::Sight& s, float ahead) {
  if (s.wallAhead && ahead > s.wallDistance - kReachWall) return {s.wayLow, s.wayHigh, true};
  return {s.roomLow, s.roomHigh, true};
}

// A flight flown step by step as the physics goes, the bot looking after every frame.
struct Rollout {
  const FlyBot::Sight& sight;
  FlyBot::Pace pace;
  float y, v;
  int step = 0;
  int frame = 0;

  // The coming frames repeat the last two: a steady pace, or a short frame after a long one.
  int NextFrame() { return std::max(1, (frame++ % 2 == 0) ? pace.twoAgo : pace.last); }

  void Steps(int n, bool pushFirst) {
    for (int i = 0; i < n; ++i, ++step) {
      if (pushFirst && i == 0) v += kFlapSpeed;
      v -= kGravity * kStep;
      y += v * kStep;
      if (Hit()) return;
    }
  }
  bool Hit() const {
    const Span room = ClearAt(sight, Ahead());
    return y < room.low || y > room.high;
  }
  float Ahead() const { return FlappySuperController::kForwardSpeed * kStep * step; }
  // A click now: the next frame steps, then halves a fall; the push acts at the step after.
  void Click() {
    Steps(NextFrame(), false);
    if (v < 0) v *= 0.5f;
    Steps(NextFrame(), true);
  }
  // Flies on, clicking as ShouldFlap says; the steps flown clear.
  int FlyOn(bool clickNow) {
    const int horizon = kPlanSteps;
    bool first = true;
    while (step < horizon && !Hit()) {
      FlyBot::Sight at = sight;
      ShapeSight(at, Ahead());
      const int coming = frame % 2 == 0 ? pace.twoAgo : pace.last;
      const bool click =
          first ? clickNow : FlyBot::ShouldFlap(at, y, v, kStep * static_cast<float>(coming));
      first = false;
      if (click)
        Click();
      else
        Steps(NextFrame(), false);
    }
    return std::min(step, horizon);
  }
};

}  // namespace

bool FlyBot::PlanFlap(const Sight& sight, float y, float vy, Pace pace) {
  pace.twoAgo = std::max(pace.twoAgo, 1);
  pace.last = std::max(pace.last, 1);
  const int now = Rollout{sight, pace, y, vy}.FlyOn(true);
  const int later = Rollout{sight, pace, y, vy}.FlyOn(false);
  if (now != later) return now > later;
  return ShouldFlap(sight, y, vy, kStep * static_cast<float>(pace.twoAgo));
}

FlyBot::Sight FlyBot::Look(PhysicsWorld& world, const Vector3& centre,
                           const GameObject& own) const {
  // The room the body is in now: between what kills above and below it.
  const float up = std::min(FirstBlock(world, centre, Vector3::Up(), kFarUp, own), kFarUp);
  const float down = std::min(FirstBlock(world, centre, Vector3::Down(), kFarUp, own), kFarUp);
  const Span now = CentreRoom({centre.y - down, centre.y + up, true});

  // Forward at every height of that room.
  std::vector<float> heights, reach;
  for (float h = centre.y - down + kRayStep * 0.5f; h < centre.y + up; h += kRayStep) {
    heights.push_back(h);
    reach.push_back(FirstBlock(world, {centre.x, h, centre.z - kRayBehind}, Vector3::Forward(),
                               kLookAhead, own));
  }
  const float nearest =
      reach.empty() ? Mathf::kInfinity : *std::min_element(reach.begin(), reach.end());
  const Span way =
      std::isfinite(nearest) ? CentreRoom(WayThrough(heights, reach, nearest, centre.y)) : Span{};

  Sight s;
  s.roomLow = now.low;
  s.roomHigh = now.high;
  s.aimShift = aimShift_;
  if (way.found) {
    s.wallAhead = true;
    s.wallDistance = nearest;
    s.wayLow = way.low;
    s.wayHigh = way.high;
  }
  ShapeSight(s, 0);
  return s;
}

bool FlyBot::PushPending(const PhysicsWorld& world) {
  if (framesSinceTap_ < 0) return false;
  // The click flaps in the next frame; the push acts at the first physics step after that.
  if (++framesSinceTap_ == 1) {
    stepsAtFlap_ = world.stepCount();
    return true;
  }
  if (world.stepCount() == stepsAtFlap_) return true;
  framesSinceTap_ = -1;
  return false;
}

FlyBot::Pace FlyBot::TakePace(const PhysicsWorld& world) {
  const uint64_t steps = world.stepCount();
  pace_.twoAgo = pace_.last;
  // The first frame of a flight has no frame before it to count.
  pace_.last = stepsSeen_ == 0 ? 1 : static_cast<int>(std::min<uint64_t>(steps - stepsSeen_, 8));
  stepsSeen_ = steps;
  return pace_;
}

void FlyBot::Frame(App& app, GameObject& character) {
  auto* flyer = character.GetComponent<FlappySuperController>();
  auto* body = character.GetComponent<Rigidbody>();
  if (!flyer || !body || !flyer->enabled()) return;
  PhysicsWorld& world = PhysicsWorld::Of(app);
  const Pace pace = TakePace(world);
  // The speed read now does not hold a flap still on its way.
  if (PushPending(world)) return;
  const Vector3 centre = character.transform().position() + Vector3{0, kCentreRise, 0};
  const Sight sight = Look(world, centre, character);
  if (!PlanFlap(sight, centre.y, body->velocity().y, pace)) return;
  // A press still held from the last frame (the start's tap) would not count again: use the
  // other flap key then.
  Input& input = app.input();
  if (input.GetMouseButton(0)) {
    input.FeedKey(KeyCode::Space, true);
    input.FeedKey(KeyCode::Space, false);
  } else {
    bot::Tap(input);
  }
  ++flaps_;
  framesSinceTap_ = 0;
}

}  // namespace romp::game
