#include "game/bots/DashBot.h"

#include <algorithm>
#include <cmath>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/math/Mathf.h"
#include "game/levels/island/IslandController.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace romp::game {

DashBot::DashBot(uint64_t seed) : random_(seed) {}

float DashBot::LeapLength(float charge, float mass, float gravity, float physicsStep) {
  const float g = std::fabs(gravity);
  const float v = charge / mass;  // as much forward as up
  // Stepped physics loses half a step of gravity's speed on the way up.
  const float up = v - g * physicsStep * 0.5f;
  const float h = IslandController::kGroundRay;
  const float reach = up * up - 2 * g * h;
  // Too weak to leave the rays' reach: it comes down where it went up from.
  if (reach < 0 || g <= 0) return up > 0 && g > 0 ? 2 * v * up / g : 0;
  return v * (up + std::sqrt(reach)) / g;
}

float DashBot::ChargeFor(float distance, float mass, float gravity, float physicsStep) {
  float low = 0, high = IslandController::kMaxForce;
  if (LeapLength(high, mass, gravity, physicsStep) <= distance) return high;
  for (int i = 0; i < 40; ++i) {
    const float mid = (low + high) * 0.5f;
    (LeapLength(mid, mass, gravity, physicsStep) < distance ? low : high) = mid;
  }
  return high;
}

float DashBot::ReadyToLeap(const IslandController& c) const {
  const GameObject* next = c.loocAtIsl.Get();
  const Rigidbody* body = c.persRigidbody.Get();
  if (!next || !body || !c.canPersJump || std::fabs(body->velocity().y) > kSettled) return -1;
  const Vector3 p = c.transform().position();
  const Vector3 n = next->transform().position();
  const Vector3 flat{n.x - p.x, 0, n.z - p.z};
  const float distance = flat.Magnitude();
  // The last island looks at itself: nowhere further to go.
  if (distance < 0.5f) return -1;
  const Vector3 f = c.transform().forward();
  const float cosine = (f.x * flat.x + f.z * flat.z) / distance;
  if (cosine < std::cos(kAimDegrees * Mathf::kDeg2Rad)) return -1;
  return distance;
}

void DashBot::Frame(App& app, GameObject& character) {
  auto* c = character.GetComponent<IslandController>();
  if (!c || !c->mine || !c->enabled()) return;
  if (holding_) {
    // Let go at the charge nearest the one wanted: the next frame adds one more step.
    const float step = c->speedForce * app.time().deltaTime();
    if (c->maxForce + step * 0.5f >= target_ || !c->canPersJump) Release(app);
    return;
  }
  const float distance = ReadyToLeap(*c);
  if (distance < 0) return;
  const Rigidbody* body = c->persRigidbody.Get();
  const float gravity = PhysicsWorld::Of(app).gravity().y;
  target_ = ChargeFor(distance + random_.Range(-kJitter, kJitter), body->mass(), gravity,
                      app.time().fixedDeltaTime());
  app.input().FeedMouseButton(0, true);
  holding_ = true;
  ++leapsPressed_;
}

void DashBot::Release(App& app) {
  if (!holding_) return;
  app.input().FeedMouseButton(0, false);
  holding_ = false;
}

}  // namespace romp::game
