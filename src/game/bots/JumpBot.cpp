#include "game/bots/JumpBot.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/core/Tags.h"
#include "game/levels/jump/JumpZombieController.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"

namespace romp::game {

namespace {

// The columns the bot looks down: across the whole tower, from above a jump to below the feet.
constexpr float kLookHalfWidth = 3.8f;
constexpr float kColumnStep = 0.2f;
constexpr float kLookAbove = 4.5f;
constexpr float kLookDepth = 7;
// Tops within a jump: above the current block, below the jump's height with a margin.
constexpr float kReachMin = 0.8f;
constexpr float kReachMax = 3.6f;
// A saw this far above a top makes that spot unsafe, and this many columns either side.
constexpr float kSawBand = 1.3f;
constexpr size_t kSawMargin = 2;
// Room kept from a block's underside: the body's radius and some.
constexpr float kClearance = 0.45f;
// The body's radius and a little: closer than this to an underside, a jump meets it.
constexpr float kHeadRoom = 0.27f;
constexpr float kEdgeMargin = 0.2f;
constexpr float kTapEvery = 0.35f;
// A block tagged "blok" slides up to this far either way from where it is seen now.
constexpr float kRideSweep = 1.2f;

bool TrapNear(const JumpBot::Column& c, float top) {
  return std::any_of(c.traps.begin(), c.traps.end(),
                     [top](float y) { return y > top - 0.2f && y < top + kSawBand; });
}

bool Holds(const JumpBot::Column& c, const Collider* collider) {
  return std::any_of(c.solids.begin(), c.solids.end(),
                     [collider](const auto& s) { return s.first == collider; });
}

}  // namespace

std::vector<JumpBot::Column> JumpBot::Look(App& app, const Vector3& feet, const Collider* own) {
  std::vector<Column> out;
  PhysicsWorld& physics = PhysicsWorld::Of(app);
  for (float z = -kLookHalfWidth; z <= kLookHalfWidth + 1e-3f; z += kColumnStep) {
    Column c;
    c.z = z;
    for (const RaycastHit& h :
         physics.RaycastAll({feet.x, feet.y + kLookAbove, z}, Vector3::Down(), kLookDepth)) {
      if (!h.collider || h.collider == own) continue;
      if (!h.collider->isTrigger())
        c.solids.emplace_back(h.collider, h.point.y);
      else if (h.collider->gameObject().CompareTag(Tags::kTrap))
        c.traps.push_back(h.point.y);
    }
    out.push_back(std::move(c));
  }
  return out;
}

std::optional<JumpBot::Seen> JumpBot::Find(const std::vector<Column>& columns,
                                           const Collider* collider, float nearZ) {
  Seen s;
  s.collider = const_cast<Collider*>(collider);
  std::vector<size_t> holding;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (!Holds(columns[i], collider)) continue;
    for (const auto& [c, top] : columns[i].solids)
      if (c == collider) s.top = holding.empty() ? top : std::max(s.top, top);
    holding.push_back(i);
  }
  if (holding.empty()) return std::nullopt;
  s.zMin = columns[holding.front()].z;
  s.zMax = columns[holding.back()].z;
  // Stretches of footing with no saw on or beside them; the one nearest `nearZ` is the one
  // reached without passing over a saw.
  auto safe = [&](size_t i) {
    if (!Holds(columns[i], collider)) return false;
    for (size_t j = i >= kSawMargin ? i - kSawMargin : 0;
         j < std::min(columns.size(), i + kSawMargin + 1); ++j)
      if (TrapNear(columns[j], s.top)) return false;
    return true;
  };
  float bestDistance = 1e9f;
  for (size_t i = 0; i < columns.size();) {
    if (!safe(i)) {
      ++i;
      continue;
    }
    size_t j = i;
    while (j + 1 < columns.size() && safe(j + 1)) ++j;
    const float middle = (columns[i].z + columns[j].z) * 0.5f;
    // A stretch of one or two columns is too short to land on unless it is all there is.
    const float distance = std::fabs(middle - nearZ) + (j > i + 1 ? 0.0f : 10.0f);
    if (distance < bestDistance) {
      bestDistance = distance;
      s.safeMin = columns[i].z;
      s.safeMax = columns[j].z;
      s.landZ = middle;
    }
    i = j + 1;
  }
  return s;
}

std::optional<JumpBot::Seen> JumpBot::NextAbove(const std::vector<Column>& columns, float feetY,
                                                float nearZ) {
  const Collider* best = nullptr;
  float bestTop = 0;
  for (const Column& c : columns)
    for (const auto& [collider, top] : c.solids)
      if (top > feetY + kReachMin && top < feetY + kReachMax && (!best || top < bestTop))
        best = collider, bestTop = top;
  if (!best) return std::nullopt;
  return Find(columns, best, nearZ);
}

float JumpBot::LaunchZ(const Seen& ground, const Seen& target, float from) {
  const float low = ground.landZ ? ground.safeMin : ground.zMin;
  const float high = ground.landZ ? ground.safeMax : ground.zMax;
  const float lo = std::min(low + kEdgeMargin, (low + high) * 0.5f);
  const float hi = std::max(high - kEdgeMargin, (low + high) * 0.5f);
  float best = (lo + hi) * 0.5f;
  float bestDistance = 1e9f;
  // Just outside the target's underside on either side, where the footing allows; the nearer
  // one, so a sliding target does not make the bot run to and fro.
  for (float candidate : {target.zMin - kClearance, target.zMax + kClearance}) {
    const float at = std::clamp(candidate, lo, hi);
    const bool clear = at < target.zMin - kHeadRoom || at > target.zMax + kHeadRoom;
    const float distance = std::fabs(at - from) + (clear ? 0 : 100);
    if (distance < bestDistance) best = at, bestDistance = distance;
  }
  return best;
}

Collider* JumpBot::GroundUnder(App& app, const Vector3& feet, const Collider* own) const {
  for (float side : {0.2f, -0.2f})
    for (const RaycastHit& h : PhysicsWorld::Of(app).RaycastAll(
             {feet.x, feet.y + 0.1f, feet.z + side}, Vector3::Down(), 0.25f))
      if (h.collider && h.collider != own && !h.collider->isTrigger()) return h.collider;
  return nullptr;
}

void JumpBot::SteerTo(App& app, float z, float target, float deadband) {
  Input& input = app.input();
  const float axis = input.GetAxis("Horizontal");
  const float v = JumpZombieController::kSteerSpeed * axis;
  const float dz = target - z;
  // Pressing the other way stops the steering at once: brake a frame before the target.
  const float stopping = std::fabs(v) * app.time().deltaTime() + 0.05f;
  auto press = [&](float sign) {
    const KeyCode key = sign > 0 ? KeyCode::D : KeyCode::A;
    // A window that loses focus lets go of every key: press it afresh then.
    if (!input.GetKey(key)) keys_.ReleaseAll(input);
    keys_.Hold(input, {key});
  };
  if (std::fabs(dz) < deadband) {
    // Letting go would let the axis drift on for a third of a second.
    if (std::fabs(axis) > 0.1f)
      press(-axis);
    else
      keys_.ReleaseAll(input);
  } else if (dz * v > 0 && std::fabs(dz) < stopping) {
    press(-v);
  } else {
    press(dz);
  }
}

void JumpBot::Frame(App& app, GameObject& character) {
  const Vector3 feet = character.transform().position();
  const Collider* own = character.GetComponent<CapsuleCollider>();
  const std::vector<Column> columns = Look(app, feet, own);
  Collider* ground = GroundUnder(app, feet, own);
  sinceTap_ += app.time().deltaTime();

  std::optional<Seen> target;
  if (ground) {
    target = NextAbove(columns, feet.y, feet.z);
    target_ = target ? target->collider : nullptr;
  } else if (Collider* kept = target_.Get()) {
    target = Find(columns, kept, feet.z);
  }
  if (!target) {
    keys_.ReleaseAll(app.input());
    return;
  }
  // Where a sliding block's underside may be by the time the character rises past it.
  Seen sweep = *target;
  if (target->collider->gameObject().CompareTag(Tags::kRide)) {
    sweep.zMin -= kRideSweep;
    sweep.zMax += kRideSweep;
  }
  if (ground) {
    const std::optional<Seen> footing = Find(columns, ground, feet.z);
    const float launch = footing ? LaunchZ(*footing, sweep, feet.z) : feet.z;
    SteerTo(app, feet.z, launch, 0.12f);
    const bool clear = feet.z < sweep.zMin - kHeadRoom || feet.z > sweep.zMax + kHeadRoom;
    if (clear && std::fabs(feet.z - launch) < 0.15f && sinceTap_ > kTapEvery) {
      bot::Tap(app.input());
      ++jumpsPressed_;
      sinceTap_ = 0;
    }
  } else if (feet.y > target->top + 0.05f && target->landZ) {
    SteerTo(app, feet.z, *target->landZ, 0.1f);
  } else if (feet.z < sweep.zMin - kClearance || feet.z > sweep.zMax + kClearance) {
    // Still below its top: close in on it without going under it.
    const float nearSide = feet.z < sweep.zMin ? sweep.zMin - kClearance : sweep.zMax + kClearance;
    SteerTo(app, feet.z, nearSide, 0.1f);
  } else {
    keys_.ReleaseAll(app.input());  // under it: the head meets it, the next try starts below
  }
}

void JumpBot::Release(App& app) { keys_.ReleaseAll(app.input()); }

}  // namespace romp::game
