/*
 * Finds a click that makes the boomerang's path meet a moving target and feeds it as mouse input.
 * Frame sits out a pause, checks that the boomerang is resting in the hand, asks Aim for a screen
 * point and taps there. Aim uses SweptX for where a target will be and a physics ray for where the
 * click would send the throw. Between frames the bot keeps just its pause, its throw count and its
 * random state.
 */
#include "game/bots/duels/BoomerangBot.h"

#include <cmath>

#include "engine/App.h"
#include "game/bots/BotApp.h"
#include "game/core/Tags.h"
#include "game/duels/boomerang/BoomerangNames.h"
#include "game/duels/boomerang/BumerangShoot.h"
#include "game/duels/boomerang/BummerangDeleteTintakle.h"
#include "game/duels/boomerang/TintakleControl.h"
#include "net/sync/NetworkView.h"
#include "physics/PhysicsWorld.h"
#include "present/render/Camera.h"

namespace romp::game {

namespace {

constexpr float kSimStep = 0.02f;
constexpr float kWaterLine = -0.6f;  // a target below this has not risen yet

float DistanceToSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float length = ab.SqrMagnitude();
  // The divisor is the squared length, so a segment of no length takes t = 0 and the result is the
  // distance to a. The clamp keeps the nearest point between the two ends.
  const float t =
      length > 0 ? std::fmax(0.0f, std::fmin(1.0f, Vector3::Dot(p - a, ab) / length)) : 0;
  return Vector3::Distance(p, a + ab * t);
}

}  // namespace

float BoomerangBot::SweptX(float x, float z, bool left, float speed, float t) {
  const float reach = z - TintakleControl::kNearZ;
  // Walked in steps because the direction may flip on the way. The last step is cut to the time
  // left: t = 0.05 moves for 0.02, 0.02 and 0.01.
  for (float s = 0; s < t; s += kSimStep) {
    if (x > reach + TintakleControl::kRightTurn) left = true;
    if (x < TintakleControl::kLeftTurn - reach) left = false;
    x += (left ? -speed : speed) * std::fmin(kSimStep, t - s);
  }
  return x;
}

std::optional<Vector2> BoomerangBot::Aim(App& app, const BumerangShoot& shoot) {
  const Camera* camera = Camera::main(app);
  const GameObject* rest = shoot.bumerangStartPos.Get();
  if (!camera || !rest) return std::nullopt;
  const Vector3 hand = rest->transform().position();
  PhysicsWorld& world = PhysicsWorld::Of(app);
  std::optional<Vector2> best;
  // Starting at the tolerance lets one strict comparison do both jobs: a miss of 0.3 is refused,
  // and of 0.25 and 0.1 the 0.1 is kept.
  float bestMiss = kAimTolerance;
  for (const TintakleControl* t : app.scenes().FindObjectsOfType<TintakleControl>()) {
    const GameObject* target = t->target ? &t->target->gameObject() : nullptr;
    if (t->stop || !target || !target->CompareTag(Tags::kScore)) continue;
    const Vector3 now = target->transform().position();
    if (now.y < kWaterLine) continue;
    // Measured to where the target is now, not to where it will be, so the lead is an estimate.
    const float flight = Vector3::Distance(hand, now) / shoot.speed;
    const Vector3 then{SweptX(now.x, t->transform().position().z, t->vlevo, t->speed, flight),
                       now.y, now.z};
    const Vector3 screen = camera->WorldToScreenPoint(then);
    if (screen.z <= 0) continue;
    RaycastHit hit;
    if (!world.Raycast(camera->ScreenPointToRay({screen.x, screen.y}), hit,
                       BumerangShoot::kThrowReach))
      continue;
    const float miss = DistanceToSegment(then, hand, hit.point);
    if (miss < bestMiss) {
      bestMiss = miss;
      best = Vector2{screen.x, screen.y};
    }
  }
  return best;
}

void BoomerangBot::Frame(App& app, GameObject& /*block*/) {
  if (wait_ > 0) {
    --wait_;
    return;
  }
  net::NetworkView* own = bot::OwnView(app, boomerang::kBoomerangTemplate);
  const auto* shoot = own ? own->GetComponent<BumerangShoot>() : nullptr;
  if (!shoot || shoot->state != BumerangShoot::kResting || !shoot->InHand()) return;
  const std::optional<Vector2> at = Aim(app, *shoot);
  // The pause is left at zero here, so the bot looks again on the next frame.
  if (!at) return;
  app.input().FeedMousePosition(*at);
  bot::Tap(app.input());
  ++throws_;
  wait_ = random_.Range(2, 12);  // a player's pause between throws
}

void BoomerangBot::Release(App& app) { app.input().FeedMouseButton(0, false); }

}  // namespace romp::game
