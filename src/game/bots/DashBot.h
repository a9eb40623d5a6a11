#pragma once

#include <cstdint>

#include "engine/Random.h"
#include "game/bots/LevelBot.h"

namespace romp::game {

class IslandController;

// Plays the island level like a desktop player: standing, once the character faces the next
// island, it holds the left mouse button for the charge that carries a leap there and lets go.
// It knows the leap: the impulse (forward + up) × charge on the body's mass under the world's
// gravity, and that a landing counts from the moment the feet come within the ground rays'
// reach of the island on the way down, where the controller stops the forward motion. After
// each landing it aims again at the next island. The seed shifts each aim a little inside
// the island, so several bots do not hop in lock step.
class DashBot : public LevelBot {
 public:
  // Turned further than this from the next island, the bot waits for the character to turn.
  static constexpr float kAimDegrees = 1.5f;
  // Standing still: the vertical speed under this.
  static constexpr float kSettled = 0.3f;
  // How far the aim may move from the island's middle, along the leap.
  static constexpr float kJitter = 0.15f;

  explicit DashBot(uint64_t seed = 1);

  void Frame(App& app, GameObject& character) override;
  void Release(App& app) override;

  // The charge for a leap from standing to a spot `distance` ahead on the same level.
  static float ChargeFor(float distance, float mass, float gravity, float physicsStep);
  // How far a leap with this charge carries before it counts as landed.
  static float LeapLength(float charge, float mass, float gravity, float physicsStep);

  int leapsPressed() const { return leapsPressed_; }

 private:
  // The distance to the next island when the character stands facing it, or < 0.
  float ReadyToLeap(const IslandController& controller) const;

  Random random_;
  bool holding_ = false;
  float target_ = 0;
  int leapsPressed_ = 0;
};

}  // namespace romp::game
