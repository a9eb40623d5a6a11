#include "game/bots/GrabBot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/core/Tags.h"
#include "game/levels/spider/SpiderController.h"
#include "game/levels/spider/SpiderWeb.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace romp::game {

namespace {

// The rows of the look ahead, from just above the kill floor to just under the ceiling.
constexpr float kRowBottom = -3.75f;
constexpr float kRowStep = 0.25f;
constexpr int kRows = 39;
constexpr float kBodyHeight = 1.0f;  // the character's height with a little room
// Room from traps beyond this counts no more: the swing's own ups and downs fit in it.
constexpr float kEnoughRoom = 1.2f;
// Before a gap it swings high, to fly across with height to lose.
constexpr float kGapHeight = 3.6f;
constexpr float kGapLook = 14;
// How far a swing strays around its height at speed: at most kBand, less in a narrow window.
// A slow swing swings as wide as the room allows: a long hold from low down gains the most.
constexpr float kBand = 0.4f;
constexpr float kWideBand = 3;
constexpr float kSlowShare = 0.75f;  // below this share of its speed limit a swing is slow

float SpeedLimit(const GrabBot::View& view) {
  return view.gapAhead ? GrabBot::kGapSpeed : GrabBot::kCruiseSpeed;
}

float Band(const GrabBot::View& view, float speed) {
  if (speed < kSlowShare * SpeedLimit(view)) return std::clamp(view.room - 0.3f, 0.1f, kWideBand);
  return std::clamp(view.room * 0.5f, 0.1f, kBand);
}
constexpr float kGravity = 9.81f;
constexpr float kRiseLook = 0.12f;  // seconds of rise looked ahead while holding

constexpr float kLookBehind = 1.5f;

// Something solid right under the feet.
bool Standing(App& app, Vector3 feet, const Rigidbody* own) {
  for (const RaycastHit& hit :
       PhysicsWorld::Of(app).RaycastAll(feet + Vector3{0, 0.1f, 0}, {0, -1, 0}, 0.2f)) {
    if (!hit.collider->isTrigger() && hit.collider->attachedRigidbody() != own) return true;
  }
  return false;
}

float RowY(int i) { return kRowBottom + kRowStep * static_cast<float>(i); }

struct Rows {
  std::array<bool, kRows> trap{};
  std::array<bool, kRows> gate{};
};

// What lies ahead at each height: a trap, or a gate before any trap.
Rows LookAlong(App& app, Vector3 from, float ahead) {
  Rows rows;
  PhysicsWorld& physics = PhysicsWorld::Of(app);
  for (int i = 0; i < kRows; ++i) {
    // From behind the character: a ray that starts inside a trap does not see it.
    const Vector3 origin{from.x, RowY(i), from.z - kLookBehind};
    for (const RaycastHit& hit : physics.RaycastAll(origin, {0, 0, 1}, ahead + kLookBehind)) {
      const GameObject& o = hit.collider->gameObject();
      if (o.CompareTag(Tags::kTrap)) {
        rows.trap[static_cast<size_t>(i)] = true;
        break;
      }
      if (o.CompareTag(Tags::kScore)) rows.gate[static_cast<size_t>(i)] = true;
    }
  }
  return rows;
}

// The room a body with its feet at y has above and below it, up to the traps in the rows and
// the heights it keeps to; negative when a trap is in the body's way.
float RoomAt(const Rows& rows, float y) {
  float room = std::min(y - GrabBot::kLowest, GrabBot::kHighest - y) + kEnoughRoom;
  for (int i = 0; i < kRows; ++i) {
    if (!rows.trap[static_cast<size_t>(i)]) continue;
    const float row = RowY(i);
    if (row >= y - 0.05f && row <= y + kBodyHeight) return -1;
    room = std::min(room, row < y ? y - row : row - (y + kBodyHeight));
  }
  return room;
}

// The feet height to swing at: the most room from traps (up to enough), through a gate if
// one is ahead, then the nearest to `prefer`.
GrabBot::View PickHeight(const Rows& rows, float prefer, GrabBot::View view) {
  float bestScore = -1e9f;
  for (float y = GrabBot::kLowest; y <= GrabBot::kHighest; y += kRowStep) {
    const float room = RoomAt(rows, y);
    if (room < 0) continue;
    bool gate = false;
    for (int i = 0; i < kRows; ++i)
      gate = gate || (rows.gate[static_cast<size_t>(i)] && RowY(i) >= y && RowY(i) <= y + 0.9f);
    const float score = 4 * std::min(room, kEnoughRoom) + (gate ? 3.0f : 0) - std::fabs(y - prefer);
    if (score <= bestScore) continue;
    bestScore = score;
    view.target = y;
    view.room = room;
  }
  return view;
}

}  // namespace

GrabBot::GrabBot(uint64_t seed) : random_(seed) { cruise_ = kCruise + random_.Range(-0.3f, 0.3f); }

GrabBot::View GrabBot::Look(App& app, const GameObject& character, float cruise) {
  const Vector3 p = character.transform().position();
  const Rigidbody* own = character.GetComponent<Rigidbody>();
  View view;
  view.ceilingAtAim =
      SpiderWeb::CeilingAbove(app, SpiderWeb::AimPoint(p, SpiderWeb::kTapAhead), own).has_value();
  for (float d = SpiderWeb::kTapAhead + 1; d <= kGapLook && !view.gapAhead; d += 1)
    view.gapAhead = !SpiderWeb::CeilingAbove(app, SpiderWeb::AimPoint(p, d), own);
  view.standing = Standing(app, p, own);
  // Far enough ahead to get down (or up) to a window in time at this speed.
  const float speed = own ? own->velocity().z : 0;
  const float ahead = std::clamp(speed * kLookSeconds, kLookAhead, kLookFurthest);
  // Before a gap: high once fast enough to fly across, else wide swings to gain speed.
  const bool flying = view.gapAhead && speed >= kSlowShare * kGapSpeed;
  return PickHeight(LookAlong(app, p, ahead), flying ? kGapHeight : cruise, view);
}

bool GrabBot::ShouldPress(const View& view, Vector3 position, Vector3 velocity) {
  // With no ceiling to shoot at it flies on, unless it is about to fall into the depth: then
  // the old web still pulls it up.
  if (!view.ceilingAtAim) return position.y < kLowest - 0.3f;
  constexpr float t = 0.25f;
  const float predicted = position.y + velocity.y * t - 0.5f * kGravity * t * t;
  // Standing on the pad or a ledge it takes off at once.
  return view.standing || predicted < view.target - Band(view, velocity.z);
}

bool GrabBot::ShouldHold(const View& view, Vector3 position, Vector3 velocity, Vector3 anchor) {
  if (position.y > kHighest) return false;
  const float rise = position.y + velocity.y * kRiseLook;
  const float band = Band(view, velocity.z);
  // Past the anchor the swing slows: hold on there only to lose speed.
  if (position.z >= anchor.z) return velocity.z > SpeedLimit(view) && rise < view.target + band;
  return rise < view.target + band;
}

void GrabBot::Frame(App& app, GameObject& character) {
  auto* spider = character.GetComponent<SpiderController>();
  auto* body = character.GetComponent<Rigidbody>();
  if (!spider || !body || !spider->IsOwner()) {
    Release(app);
    return;
  }
  const Vector3 p = character.transform().position();
  const Vector3 v = body->velocity();
  const View view = Look(app, character, cruise_);
  if (!holding_) {
    if (ShouldPress(view, p, v)) {
      Hold(app, true);
      ++presses_;
    }
  } else if (!ShouldHold(view, p, v, spider->ceplalka)) {
    Hold(app, false);
  }
}

void GrabBot::Release(App& app) {
  if (holding_) Hold(app, false);
}

void GrabBot::Hold(App& app, bool on) {
  app.input().FeedMouseButton(0, on);
  holding_ = on;
}

}  // namespace romp::game
