#pragma once

#include <cstdint>
#include <optional>

#include "engine/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/bots/DuelBot.h"

namespace romp::game {

class BumerangShoot;

// Plays the boomerang duel like a desktop player: while its boomerang is in the hand it picks
// a standing tentacle, works out where the tentacle's sweep takes its target by the time the
// boomerang gets there, and clicks on the screen point of that place when the throw's path
// passes close enough to it.
class BoomerangBot : public DuelBot {
 public:
  // How close the throw's path must pass the predicted target.
  static constexpr float kAimTolerance = 0.3f;

  explicit BoomerangBot(uint64_t seed = 1) : random_(seed) {}

  void Frame(App& app, GameObject& block) override;
  void Release(App& app) override;

  int throws() const { return throws_; }

  // Where a tentacle sweeping from x (towards -x when `left`) at `speed` stands after t
  // seconds, with its turns at the sweep's ends for its z.
  static float SweptX(float x, float z, bool left, float speed, float t);
  // The screen point to click to strike a target, or none when no throw gets near enough.
  static std::optional<Vector2> Aim(App& app, const BumerangShoot& shoot);

 private:
  Random random_;
  int throws_ = 0;
  int wait_ = 0;  // frames before the next look
};

}  // namespace romp::game
