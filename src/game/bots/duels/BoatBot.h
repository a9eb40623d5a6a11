#pragma once

#include <cstdint>

#include "engine/Random.h"
#include "game/bots/DuelBot.h"

namespace romp::game {

// Rows the boat duel like a desktop player with A and D: it keeps to a lane near one bank,
// clear of the obstacles turning on the channel's middle line, and before each stroke works
// out where the boat's heading will settle (the turn still to come from the last stroke) and
// pulls the oar that brings it nearer the way to its lane ahead. It stops rowing once over
// the finish line.
class BoatBot : public DuelBot {
 public:
  static constexpr float kStrokeSeconds = 0.4f;  // between strokes
  static constexpr float kLaneOffset = 3.3f;     // from the channel's middle: outside every bar
  static constexpr float kLookAhead = 5;

  explicit BoatBot(uint64_t seed = 1);

  void Frame(App& app, GameObject& block) override;
  void Release(App& app) override;

  int strokes() const { return strokes_; }

  // The heading (degrees about y, 0 along +z) the boat settles at after the turn still to come
  // at `rate` degrees per second towards `turn`, decaying at the boat's rate.
  static float SettledYaw(float yaw, float turn, float rate);

 private:
  float lane_ = 0;  // the lane's offset from the middle, one side chosen by the seed
  float sinceStroke_ = 0;
  int strokes_ = 0;
};

}  // namespace romp::game
