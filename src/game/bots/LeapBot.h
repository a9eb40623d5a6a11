#pragma once

#include <cstdint>
#include <vector>

#include "engine/Random.h"
#include "engine/math/Vector3.h"
#include "game/bots/LevelBot.h"

namespace romp {
class App;
class GameObject;
class Rigidbody;
}  // namespace romp

namespace romp::game {

// Plays the "Leap" shaft like a desktop player. Each frame it looks along the arcs a few plans
// would send the character on — tap now, or tap a little after the top of the hop (a tap then
// stops the fall first, so the climb stays steady) — with rays from the
// character, step by step along each arc, turning at the walls it meets. It taps near the top
// of a hop when tapping now leads past every trap; it waits while the character drifts across
// the shaft when a later tap is the clear one; with no clear plan it takes the one that meets
// danger last. It never moves a body; it acts through a left click.
//
// The seed only shifts how close to the top of a hop the bot taps.
class LeapBot : public LevelBot {
 public:
  // Seconds of path looked at after the plan's tap, and the step of the look.
  static constexpr float kHorizon = 1.0f;
  static constexpr float kLookStep = 0.05f;
  // The plans: tap now, or this long after the top of the hop (now, when falling already).
  static constexpr float kAfterTop[] = {0.05f, 0.2f, 0.35f};
  // Never two taps closer than this (a tap acts in the next frame's physics).
  static constexpr double kTapGap = 0.2;

  explicit LeapBot(uint64_t seed = 1);

  void Frame(App& app, GameObject& character) override;
  void Release(App& /*app*/) override {}

  // Seconds until the character, moving with `velocity` and tapping once after `tapAt`
  // seconds (never when negative), meets a trap or the killing bottom within `tapAt` plus the
  // horizon; infinity when the look finds none.
  static float TimeToDanger(App& app, const GameObject& character, Vector3 velocity, float tapAt);
  // The velocity right after a tap, for the facing the climber has then.
  static Vector3 VelocityAfterTap(const GameObject& character, Vector3 velocity, bool facingPlus);
  static Vector3 VelocityAfterTap(const GameObject& character, Vector3 velocity);
  // Whether to tap now, given the first danger of each plan (index 0: tap now) and the
  // vertical speed.
  static bool ShouldTap(float vy, const std::vector<float>& planDanger, float apexSpeed);

  int taps() const { return taps_; }

 private:
  // One pass of the look, its first step `firstStep` of a whole one.
  static float LookAlong(App& app, const GameObject& character, Vector3 velocity, float tapAt,
                         float firstStep);

  Random random_;
  float apexSpeed_ = 0.5f;  // taps once the rise is below this
  double lastTap_ = -1;
  int taps_ = 0;
};

}  // namespace romp::game
