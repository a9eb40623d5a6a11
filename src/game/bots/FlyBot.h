#pragma once

#include <cstdint>
#include <optional>

#include "engine/Random.h"
#include "game/bots/LevelBot.h"

namespace romp {
class PhysicsWorld;
class GameObject;
struct Vector3;
}  // namespace romp

namespace romp::game {

// Plays the "Fly" level like a desktop player: it looks with the physics world's rays from
// its flyer (up and down for the walls around it now, forward at many heights for the next
// wall and the way through it), predicts its height with the level's gravity, the flap's
// push and the halving of a fall, and clicks to flap when a flap now keeps the flyer inside
// the gap it has to pass. It never moves a body.
class FlyBot : public LevelBot {
 public:
  // What the rays found: the heights the body's centre may take now and where to aim.
  struct Sight {
    float lowest = 0, highest = 0;  // allowed centre heights (head and feet clear)
    float aim = 0;                  // the bottom of the hover the bot keeps
    bool wallAhead = false;
    float wallDistance = 0;
    // The centre room up to the wall and the way through it, unclipped by each other.
    float roomLow = 0, roomHigh = 0, wayLow = 0, wayHigh = 0;
    float aimShift = 0;  // the bot's own shift of its aim
  };

  // The physics steps of the bot's last two frames.
  struct Pace {
    int twoAgo = 1, last = 1;
  };

  explicit FlyBot(uint64_t seed = 1);

  void Frame(App& app, GameObject& character) override;
  void Release(App& /*app*/) override {
    framesSinceTap_ = -1;
    stepsSeen_ = 0;
  }

  // Looks from a body centred at `centre`; `own` is the flyer (its colliders are not walls).
  Sight Look(PhysicsWorld& world, const Vector3& centre, const GameObject& own) const;
  // Whether to flap now, for a centre at height y rising at vy, given what it sees; the bot
  // looks again `frameSeconds` later.
  static bool ShouldFlap(const Sight& sight, float y, float vy, float frameSeconds);
  // The highest the centre goes after a click now, from height y rising at vy, when the frame
  // that reads the click takes `stepsBefore` physics steps.
  static float ApexAfterFlap(float y, float vy, int stepsBefore = 1);
  // Whether to click now, from a centre at height y rising at vy: a click now against waiting,
  // each flown on over the next second by ShouldFlap through the rooms the sight shows, on
  // frames paced as the last two were. The choice that stays clear longer wins; a tie goes
  // to ShouldFlap.
  static bool PlanFlap(const Sight& sight, float y, float vy, Pace pace);

  int flaps() const { return flaps_; }

 private:
  // A flap pressed but not yet acting on the body's speed.
  bool PushPending(const PhysicsWorld& world);
  // Counts the steps of the frame just run.
  Pace TakePace(const PhysicsWorld& world);

  Random random_;
  int framesSinceTap_ = -1;  // -1: no flap under way
  uint64_t stepsAtFlap_ = 0;
  uint64_t stepsSeen_ = 0;
  Pace pace_;
  float aimShift_ = 0;  // a small per-bot shift, so two bots do not fly as one
  int flaps_ = 0;
};

}  // namespace romp::game
