#include "game/bots/LeapBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/bots/BotApp.h"
#include "game/core/Tags.h"
#include "game/levels/rebound/ReboundController.h"
#include "physics/CapsuleCollider.h"
#include "physics/Collider.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace romp::game {

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();
// Where the look rays start: the middle, and beyond the head, feet and the four corners (the
// body reaches 0.47 up and down and 0.2 round): the look samples the arc, so a near miss
// counts as a hit.
constexpr Vector3 kOutline[] = {{0, 0, 0},        {0, 0.65f, 0},     {0, -0.6f, 0},
                                {0, 0.55f, 0.3f}, {0, 0.55f, -0.3f}, {0, -0.5f, 0.3f},
                                {0, -0.5f, -0.3f}};

Vector3 Middle(const GameObject& character) {
  const auto* capsule = character.GetComponent<CapsuleCollider>();
  return capsule ? character.transform().TransformPoint(capsule->center())
                 : character.transform().position();
}

enum class Seen { Nothing, Danger, Wall };

// What a ray from `from` to `to` meets first that matters: a trap or the bottom, else a wall.
Seen Look(App& app, const Rigidbody* own, const Vector3& from, const Vector3& to) {
  const Vector3 d = to - from;
  const float length = d.Magnitude();
  if (length < 1e-5f) return Seen::Nothing;
  bool wall = false;
  for (const RaycastHit& h : PhysicsWorld::Of(app).RaycastAll(from, d / length, length)) {
    if (!h.collider || (own && h.collider->attachedRigidbody() == own)) continue;
    const GameObject& o = h.collider->gameObject();
    if (o.CompareTag(Tags::kTrap) || o.CompareTag(Tags::kEnd)) return Seen::Danger;
    if (o.CompareTag(Tags::kWall)) wall = true;
  }
  return wall ? Seen::Wall : Seen::Nothing;
}

}  // namespace

LeapBot::LeapBot(uint64_t seed) : random_(seed) { apexSpeed_ = random_.Range(0.0f, 1.5f); }

Vector3 LeapBot::VelocityAfterTap(const GameObject& character, Vector3 velocity, bool facingPlus) {
  const auto* body = character.GetComponent<Rigidbody>();
  if (!body || body->mass() <= 0) return velocity;
  if (velocity.y < 0) velocity = Vector3::Zero();
  const float share = character.app().time().fixedDeltaTime() / body->mass();
  const float side = facingPlus ? ReboundController::kPushSide : -ReboundController::kPushSide;
  return velocity + Vector3{0, ReboundController::kPushUp, side} * share;
}

Vector3 LeapBot::VelocityAfterTap(const GameObject& character, Vector3 velocity) {
  const auto* climber = character.GetComponent<ReboundController>();
  return VelocityAfterTap(character, velocity, !climber || climber->pravo);
}

float LeapBot::TimeToDanger(App& app, const GameObject& character, Vector3 velocity, float tapAt) {
  // The look samples the arc: a second pass half a step out of phase closes the gaps a trap's
  // corner could slip through.
  return std::min(LookAlong(app, character, velocity, tapAt, 1),
                  LookAlong(app, character, velocity, tapAt, 0.5f));
}

float LeapBot::LookAlong(App& app, const GameObject& character, Vector3 velocity, float tapAt,
                         float firstStep) {
  const Rigidbody* own = character.GetComponent<Rigidbody>();
  const auto* climber = character.GetComponent<ReboundController>();
  bool facingPlus = !climber || climber->pravo;
  float cooldown = climber ? climber->otschet : 0;  // a wall met before it ends does not turn
  bool tapped = tapAt < 0;
  const float g = PhysicsWorld::Of(app).gravity().y;
  const float end = std::max(tapAt, 0.0f) + kHorizon;
  Vector3 p = Middle(character);
  float dt = kLookStep * firstStep;
  for (float t = 0; t < end; t += dt, dt = kLookStep) {
    if (!tapped && t >= tapAt) {
      velocity = VelocityAfterTap(character, velocity, facingPlus);
      tapped = true;
    }
    Vector3 next = p + velocity * dt + Vector3{0, 0.5f * g * dt * dt, 0};
    bool wall = false;
    for (const Vector3& o : kOutline) {
      const Seen seen = Look(app, own, p + o, next + o);
      if (seen == Seen::Danger) return t + dt;
      wall = wall || seen == Seen::Wall;
    }
    velocity.y += g * dt;
    if (wall) {
      // The turn comes once the step has taken it into the wall's trigger.
      if (cooldown < 0) {  // back across, a little slower
        velocity.z = -velocity.z * ReboundController::kTurnKeeps;
        facingPlus = !facingPlus;
        cooldown = ReboundController::kTurnCooldown;
      } else {  // too soon after the last turn: it stops at the wall
        velocity.z = 0;
        next.z = p.z;
      }
    }
    cooldown -= dt;
    p = next;
  }
  return kNever;
}

bool LeapBot::ShouldTap(float vy, const std::vector<float>& planDanger, float apexSpeed) {
  if (planDanger.empty()) return false;
  const bool nowClear = std::isinf(planDanger[0]);
  bool laterClear = false;
  float latest = planDanger[0];
  for (size_t i = 1; i < planDanger.size(); ++i) {
    laterClear = laterClear || std::isinf(planDanger[i]);
    latest = std::max(latest, planDanger[i]);
  }
  // Near the top of a hop a clear way up is taken; a clear tap that is the only clear plan
  // is taken at once, whatever the hop.
  if (nowClear) return vy < apexSpeed || !laterClear;
  if (laterClear) return false;  // wait for the clear moment
  // No plan is clear: put the danger off as long as possible.
  return planDanger[0] >= latest;
}

void LeapBot::Frame(App& app, GameObject& character) {
  const auto* climber = character.GetComponent<ReboundController>();
  const auto* body = character.GetComponent<Rigidbody>();
  if (!climber || !climber->enabled() || !body) return;
  const double now = app.time().time();
  if (lastTap_ >= 0 && now - lastTap_ < kTapGap) return;
  const Vector3 v = body->velocity();
  const float toTop = v.y > 0 ? v.y / -PhysicsWorld::Of(app).gravity().y : 0;
  std::vector<float> danger{TimeToDanger(app, character, v, 0)};
  for (float after : kAfterTop) danger.push_back(TimeToDanger(app, character, v, toTop + after));
  if (!ShouldTap(v.y, danger, apexSpeed_)) return;
  bot::Tap(app.input());
  lastTap_ = now;
  ++taps_;
}

}  // namespace romp::game
