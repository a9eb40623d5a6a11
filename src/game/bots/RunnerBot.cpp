#include "game/bots/RunnerBot.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/bots/BotApp.h"
#include "game/core/Tags.h"
#include "game/levels/BetController.h"
#include "game/match/PlayerStates_1.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace romp::game {

using bot::CourseBox;
using bot::RolloutEnd;
using bot::RunnerPlan;
using bot::RunnerRollout;
using bot::RunnerShape;
using bot::RunnerState;

namespace {

// How far the bot looks: far enough to have watched a swinging hammer for a few of its swings
// by the time it gets there. Near, the down rays are close together; farther on they only
// need to find what moves.
constexpr float kLookAhead = 44;
constexpr float kNearLook = 24;
constexpr float kDownRaySpacing = 0.5f;
constexpr float kFarDownRaySpacing = 1.0f;
// How far ahead the plans can take the runner (a hammer's swing included).
constexpr float kPlanReach = 32;
// What is this far behind is of no more interest.
constexpr float kBehind = 3;
constexpr float kDownRayAbove = 4;  // above the head
constexpr float kDownRayLength = 14;
// Heights of the forward rays above the head, besides feet, middle and head.
constexpr float kHighRays[] = {0.6f, 1.4f, 2.4f};

// Jump moments tried: now and every kPressStep seconds after, for a second.
constexpr float kPressStep = 0.05f;
constexpr int kPressMoments = 21;
// Second jumps tried, seconds after the first press.
constexpr float kSecondFirst = 0.1f;
constexpr float kSecondLast = 0.75f;
// Holds tried when nothing else is safe.
constexpr float kHoldStep = 0.1f;
constexpr float kHoldLongest = 1.5f;
// After a hold, jumps are tried at its end and this much and twice this much later.
constexpr float kHoldJumpLater = 0.2f;
// Running on is fine when nothing goes wrong for this long.
constexpr float kRunHorizon = 1.0f;
// A jump plan must stand this long after its last landing to count as safe, and no plan is
// followed longer than kRolloutLimit.
constexpr float kSettle = 0.3f;
// After that it is followed on this long to see how much room it leaves for the next press;
// plans that leave at least the wanted room are as good as each other.
constexpr float kLookOn = 0.4f;
constexpr float kWantedMargin = 0.6f;
constexpr float kMarginSlack = 0.05f;
constexpr float kRolloutLimit = 3;
// The pressing moment is drawn inside the middle of the safe window.
constexpr float kShareSpread = 0.15f;
// Windows this close count as overlapping.
constexpr double kSameWindow = 0.12;

constexpr int kHoldFinger = 11;
constexpr int kJumpFinger = 12;

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The collider's world box, or false for shapes the bot cannot bound (meshes).
bool WorldBounds(const Collider& c, Vector3& centre, Vector3& half) {
  const Transform& t = c.gameObject().transform();
  const ColliderShape s = c.Shape(t.lossyScale());
  const Quaternion r = t.rotation();
  centre = t.position() + r * s.localPosition;
  const Vector3 ax = Abs(r * Vector3{1, 0, 0}), ay = Abs(r * Vector3{0, 1, 0}),
                az = Abs(r * Vector3{0, 0, 1});
  switch (s.type) {
    case ShapeType::Box:
      half = ax * s.halfExtents.x + ay * s.halfExtents.y + az * s.halfExtents.z;
      return true;
    case ShapeType::Sphere:
      half = {s.radius, s.radius, s.radius};
      return true;
    case ShapeType::Capsule: {
      const Vector3 axis = s.axis == 0 ? ax : s.axis == 1 ? ay : az;
      const float reach = std::max(0.0f, s.height * 0.5f - s.radius);
      half = axis * reach + Vector3{s.radius, s.radius, s.radius};
      return true;
    }
    case ShapeType::Mesh:
      return false;
  }
  return false;
}

CourseBox Classify(const Collider& c, const Vector3& centre, const Vector3& half) {
  CourseBox b;
  b.x0 = centre.x - half.x;
  b.x1 = centre.x + half.x;
  b.z0 = centre.z - half.z;
  b.z1 = centre.z + half.z;
  b.y0 = centre.y - half.y;
  b.y1 = centre.y + half.y;
  const GameObject& o = c.gameObject();
  b.deadly = o.CompareTag(Tags::kTrap) || o.CompareTag(Tags::kEnd);
  b.solid = !c.isTrigger();
  // The runner's rays pass through triggers; its wall rays also pass traps and score gates.
  b.walls = b.solid && !b.deadly && !o.CompareTag(Tags::kScore);
  return b;
}

}  // namespace

RunnerBot::RunnerBot(uint64_t seed) : random_(seed) {}

RunnerRollout RunnerBot::Look(BetController& runner, float frameSeconds) {
  App& app = runner.app();
  PhysicsWorld& world = PhysicsWorld::Of(app);
  Rigidbody* own = runner.persRigidbody.Get();
  const Vector3 p = own ? own->position() : runner.transform().position();
  const float step = app.time().fixedDeltaTime();

  RunnerShape shape;
  shape.step = step;
  shape.latency = frameSeconds;
  shape.gravity = world.gravity().y;
  shape.runSpeed = runner.speed * BetController::kSpeedScale * step;
  shape.ceilingRay = BetController::kCeilingRay;
  if (own && own->mass() > 0) {
    shape.jumpSpeed = BetController::kJumpForce * step / own->mass();
    shape.dragFactor = std::clamp(1 - own->drag() * step, 0.0f, 1.0f);
  }
  if (const auto* capsule = runner.GetComponent<CapsuleCollider>()) {
    const ColliderShape s = capsule->Shape(runner.transform().lossyScale());
    const float half = s.axis == 1 ? s.height * 0.5f : s.radius;
    shape.halfLength = s.axis == 2 ? s.height * 0.5f : s.radius;
    shape.centre = s.localPosition.y;
    shape.bottom = shape.centre - half;
    shape.top = shape.centre + half;
    shape.wallGap = std::max(0.0f, BetController::kWallRay - shape.halfLength);
  }

  // New colliders the rays meet join those already known.
  auto cast = [&](const Vector3& from, const Vector3& dir, float length) {
    for (const RaycastHit& h : world.RaycastAll(from, dir, length, runner.mask))
      if (h.collider && !(own && h.collider->attachedRigidbody() == own))
        seen_.try_emplace(h.collider->colliderId(), h.collider);
  };
  for (float y : {shape.bottom + 0.05f, shape.centre, shape.top - 0.05f})
    cast(p + Vector3{0, y, 0}, Vector3::Forward(), kLookAhead);
  for (float y : kHighRays) cast(p + Vector3{0, shape.top + y, 0}, Vector3::Forward(), kLookAhead);
  for (float dz = -kDownRaySpacing; dz <= kLookAhead;
       dz += dz < kNearLook ? kDownRaySpacing : kFarDownRaySpacing)
    cast(p + Vector3{0, shape.top + kDownRayAbove, dz}, Vector3::Down(), kDownRayLength);

  std::vector<CourseBox> boxes;
  const float pathSeconds = kRolloutLimit;
  for (auto it = seen_.begin(); it != seen_.end();) {
    const Collider* c = it->second.Get();
    Vector3 centre, half;
    // Gone, switched off, or left behind: forgotten.
    if (!c || !c->isActiveAndEnabled() || !WorldBounds(*c, centre, half) ||
        centre.z + half.z < p.z - kBehind || centre.z - half.z > p.z + kLookAhead + kBehind) {
      it = seen_.erase(it);
      continue;
    }
    motion_.Observe(it->first, now_, centre);
    ++it;
    // The plans only reach so far; what lies beyond is watched, not simulated.
    if (centre.z - half.z > p.z + kPlanReach) continue;
    CourseBox b = Classify(*c, centre - Vector3{p.x, 0, 0}, half);
    b.path = motion_.Path(c->colliderId(), step, pathSeconds);
    boxes.push_back(std::move(b));
  }
  motion_.Forget(now_ - bot::MotionTracker::kMemorySeconds);
  return RunnerRollout(shape, std::move(boxes));
}

void RunnerBot::Frame(BetController& runner) {
  App& app = runner.app();
  const float frameSeconds = app.time().deltaTime();
  now_ += frameSeconds;
  if (!runner.IsOwner()) return;
  PlayerStates_1* states = runner._playerStates_1.Get();
  const int state = states ? states->statePers : PlayerStates_1::kPlaying;
  if (state == PlayerStates_1::kWaitingForTap) {
    Release(app);
    bot::Tap(app.input());
    ++tapsPressed_;
    window_ = {};
    return;
  }
  if (state != PlayerStates_1::kPlaying) {
    Release(app);
    window_ = {};
    return;
  }
  Rigidbody* body = runner.persRigidbody.Get();
  if (!body || body->isKinematic()) return;

  RunnerRollout course = Look(runner, frameSeconds);
  RunnerState now;
  const Vector3 p = body->position();
  now.z = p.z;
  now.y = p.y;
  now.vy = body->velocity().y;
  now.jumps = runner.jumps;
  now.slide = runner.slimeGo;
  const Choice ch = Decide(course, now, runner.jumps);
  Feed(app, runner.PCcontrol, ch);
}

float RunnerBot::JumpMargin(const RunnerRollout& course, const RunnerState& state, float hold,
                            float jump, int jumpsLeft) const {
  float best = -1;
  auto tryPlan = [&](float second) {
    const bot::RolloutResult r =
        course.Run(state, {hold, jump, second}, kRunHorizon, kSettle, kLookOn, kRolloutLimit);
    if (r.end == RolloutEnd::Safe) best = std::max(best, r.margin);
  };
  tryPlan(-1);
  if (jumpsLeft < 2) return best;
  for (float second = kSecondFirst; second <= kSecondLast + 1e-4f && best < kWantedMargin;
       second += kPressStep)
    tryPlan(second);
  return best;
}

// Presses at the chosen share of the first safe window of moments, remembering where the
// window began: as the run goes on, its start slips into the past.
bool RunnerBot::PressAtWindow(int first, int last) {
  const double start = now_ + first * kPressStep;
  const double end = now_ + last * kPressStep;
  const bool open = last < kPressMoments - 1;  // its end is in sight
  // A window that overlaps the one remembered is that one seen again (its edges wobble as the
  // runner gets closer).
  if (window_.open && start <= window_.end + kSameWindow && end >= window_.start) {
    window_.start = std::min(window_.start, start);
    window_.end = end;
  } else {
    window_ = {true, start, end, 0.5f + random_.Range(-kShareSpread, kShareSpread)};
  }
  if (first > 0) return false;
  if (last == 0) return true;  // now or never
  if (!open) return false;     // no hurry yet
  const double target = window_.start + window_.share * (window_.end - window_.start);
  return now_ + 1e-6 >= target;
}

RunnerBot::Choice RunnerBot::Decide(const RunnerRollout& course, const RunnerState& state,
                                    int jumpsLeft) {
  Choice choice;
  auto run = [&](const RunnerPlan& plan, float horizon) {
    return course.Run(state, plan, horizon, kSettle, kLookOn, kRolloutLimit);
  };
  if (run({}, kRunHorizon).end == RolloutEnd::Safe) {
    window_ = {};
    return choice;
  }
  if (jumpsLeft > 0) {
    // Each moment's best room after landing; the window is where the room is (nearly) the
    // most there is, up to what is wanted.
    float margins[kPressMoments];
    float most = -1;
    for (int i = 0; i < kPressMoments; ++i) {
      margins[i] = JumpMargin(course, state, 0, static_cast<float>(i) * kPressStep, jumpsLeft);
      most = std::max(most, margins[i]);
    }
    if (most >= 0) {
      const float wanted = std::min(kWantedMargin, most) - kMarginSlack;
      int first = -1, last = -1;
      for (int i = 0; i < kPressMoments; ++i) {
        const bool good = margins[i] >= wanted;
        if (good && first < 0) first = i;
        if (good) last = i;
        if (!good && first >= 0) break;
      }
      choice.jump = PressAtWindow(first, last);
      if (choice.jump) window_ = {};
      return choice;
    }
  }
  window_ = {};
  // Nothing safe while running: wait for a moving obstacle to pass, if waiting helps.
  for (float hold = kHoldStep; hold <= kHoldLongest + 1e-4f; hold += kHoldStep) {
    if (run({hold, -1, -1}, hold + kRunHorizon).end == RolloutEnd::Safe) {
      choice.hold = true;
      return choice;
    }
    if (jumpsLeft > 0)
      for (float jump : {hold, hold + kHoldJumpLater, hold + 2 * kHoldJumpLater})
        if (JumpMargin(course, state, hold, jump, jumpsLeft) >= 0) {
          choice.hold = true;
          return choice;
        }
  }
  return BestEffort(course, state);
}

// No plan is safe: rather stuck than dead, and of two fates the later one; running on unless
// jumping now is better.
RunnerBot::Choice RunnerBot::BestEffort(const RunnerRollout& course,
                                        const RunnerState& state) const {
  auto better = [](const bot::RolloutResult& a, const bot::RolloutResult& b) {
    const bool aDead = a.end == RolloutEnd::Dead, bDead = b.end == RolloutEnd::Dead;
    if (aDead != bDead) return bDead;
    return a.seconds > b.seconds + kPressStep;
  };
  Choice best;
  bot::RolloutResult longest = course.Run(state, {}, kRunHorizon, kSettle, kLookOn, kRolloutLimit);
  if (state.jumps > 0) {
    for (float second : {-1.0f, 0.2f, 0.35f, 0.5f}) {
      const bot::RolloutResult jumped =
          course.Run(state, {0, 0, second}, kRunHorizon, kSettle, kLookOn, kRolloutLimit);
      if (better(jumped, longest)) {
        longest = jumped;
        best.jump = true;
      }
    }
  }
  return best;
}

void RunnerBot::Feed(App& app, bool pcControl, const Choice& choice) {
  Input& input = app.input();
  const float width = static_cast<float>(app.screen().width());
  const float height = static_cast<float>(app.screen().height());
  if (choice.hold != holding_) {
    if (pcControl) {
      input.FeedMouseButton(0, choice.hold);
    } else if (choice.hold) {
      input.FeedTouchDown(kHoldFinger, {width * 0.75f, height * 0.5f});
    } else {
      input.FeedTouchUp(kHoldFinger, {width * 0.75f, height * 0.5f});
    }
    holding_ = choice.hold;
  }
  if (choice.jump) {
    ++jumpsPressed_;
    if (pcControl) {
      // A press and release between two frames is one click.
      input.FeedMouseButton(1, true);
      input.FeedMouseButton(1, false);
    } else {
      input.FeedTouchDown(kJumpFinger, {width * 0.25f, height * 0.5f});
      input.FeedTouchUp(kJumpFinger, {width * 0.25f, height * 0.5f});
    }
  }
}

void RunnerBot::Release(App& app) {
  if (!holding_) return;
  Feed(app, true, {});
  holding_ = false;
  app.input().FeedTouchUp(kHoldFinger, {});
}

}  // namespace romp::game
