/*
 * Frame rows by alternating between waiting out the stroke interval and tapping one key. It
 * compares the heading the boat will settle at with the direction of a point ahead on its lane,
 * and the sign of the difference picks the oar.
 */
#include "game/bots/duels/BoatBot.h"

#include <cmath>

#include "engine/App.h"
#include "engine/Input.h"
#include "game/bots/BotApp.h"
#include "game/duels/boat/BoatController.h"
#include "game/duels/boat/BoatNames.h"
#include "net/sync/NetworkView.h"

namespace romp::game {

namespace {

constexpr float kDegrees = 180 / 3.14159265f;

// Keeps a difference of headings on the shorter way round: from 170 to -170 is -340, which becomes
// 20, a small turn towards +x.
float Wrap(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees < -180) degrees += 360;
  return degrees;
}

void Press(Input& input, KeyCode key) {
  input.FeedKey(key, true);
  input.FeedKey(key, false);
}

}  // namespace

BoatBot::BoatBot(uint64_t seed) {
  Random random(seed);
  lane_ = random.Range(0, 2) == 0 ? -kLaneOffset : kLaneOffset;
}

float BoatBot::SettledYaw(float yaw, float turn, float rate) {
  // The rate falls linearly to 0: the turn still to come is rate² / (2 × decay).
  return yaw + turn * rate * rate / (2 * BoatController::kTurnDecay);
}

void BoatBot::Frame(App& app, GameObject& /*block*/) {
  sinceStroke_ += app.time().deltaTime();
  net::NetworkView* own = bot::OwnView(app, boat::kBoatTemplate);
  auto* boat = own ? own->GetComponent<BoatController>() : nullptr;
  if (!boat || !boat->enabled() || sinceStroke_ < kStrokeSeconds) return;
  const Vector3 at = boat->transform().position();
  if (at.z > boat::kFinishZ + 1) return;  // over the line
  const Vector3 forward = boat->transform().forward();
  const float yaw = std::atan2(forward.x, forward.z) * kDegrees;
  // Aiming ahead instead of straight across flattens the approach: 5 units to the side asks for 45
  // degrees, and on the lane it is 0.
  const float wanted = std::atan2(boat::kChannelX + lane_ - at.x, kLookAhead) * kDegrees;
  const float error = Wrap(wanted - SettledYaw(yaw, boat->rotBoat, boat->mnojitel));
  // D turns towards +x (positive yaw), A towards -x.
  Press(app.input(), error > 0 ? KeyCode::D : KeyCode::A);
  sinceStroke_ = 0;
  ++strokes_;
}

void BoatBot::Release(App& app) {
  app.input().FeedKey(KeyCode::A, false);
  app.input().FeedKey(KeyCode::D, false);
}

}  // namespace romp::game
