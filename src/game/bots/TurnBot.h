#pragma once

#include <cstdint>
#include <optional>

#include "engine/Random.h"
#include "game/bots/LevelBot.h"

namespace romp::game {

class ZigZagController;

// Plays the "Turn" level like a desktop player: it looks down at the path ahead along its
// heading with physics rays to find where the path ends, and beside that stretch to find the
// next run (the way it will turn to); it clicks once the character is over the middle of the
// next run, allowing for the frame its click takes to act. The seed shifts each turn a little
// inside the path's width, so several bots do not move in lock step.
class TurnBot : public LevelBot {
 public:
  // How far ahead it looks, and how densely.
  static constexpr float kLookAhead = 6;
  static constexpr float kRayStep = 0.1f;
  // Beside the character the next run can begin this far behind it (a path's width).
  static constexpr float kLookBehind = 2;
  // Beside the run it is on, beyond its edge, where only the next run can be.
  static constexpr float kSideLook = 1.6f;
  // The rays start this far above the feet and reach this far down.
  static constexpr float kRayAbove = 0.5f;
  static constexpr float kRayDown = 1.0f;
  // How far from the middle of the next run a turn may land (the path leaves 0.6 either way).
  static constexpr float kJitter = 0.1f;
  // Frames after which a click that did not turn the runner counts as lost.
  static constexpr int64_t kClickActsWithin = 3;

  explicit TurnBot(uint64_t seed = 1);

  void Frame(App& app, GameObject& character) override;
  void Release(App& app) override;

  // Distance along the heading to the middle of the next run, if the bot sees it ahead.
  static std::optional<float> NextRunAhead(const ZigZagController& runner);

  int turnsPressed() const { return turnsPressed_; }

 private:
  Random random_;
  float jitter_ = 0;
  // The heading a click was given for and its frame: no second click until the runner has
  // turned, or the click was lost (it came while the runner could not turn).
  std::optional<bool> clickedOn_;
  int64_t clickedAt_ = 0;
  int turnsPressed_ = 0;
};

}  // namespace romp::game
