#pragma once

#include <cstdint>

#include "engine/Input.h"
#include "engine/Random.h"
#include "game/bots/DuelBot.h"

namespace romp::game {

// Plays the bomb duel like a desktop player: when the pass panel shows (it holds the bomb) it
// thinks a moment, well inside the hold time, and presses a pass key. It finishes a low
// counter on its neighbour when it can, and otherwise avoids leaving 1 to 3 on the counter,
// which its neighbour could pass straight back at 0.
class BombBot : public DuelBot {
 public:
  static constexpr float kThinkLow = 0.4f;
  static constexpr float kThinkHigh = 1.6f;

  explicit BombBot(uint64_t seed = 1);

  void Frame(App& app, GameObject& block) override;
  void Release(App& app) override;

  // The signed amount to pass with a counter of `counter`.
  static int ChooseAmount(int counter, Random& random);
  // The pass key for a signed amount of 1 or 3.
  static KeyCode KeyFor(int amount);

 private:
  Random random_;
  float think_ = -1;  // seconds until it passes; negative while it does not hold the bomb
  KeyCode pressed_ = KeyCode::None;
};

}  // namespace romp::game
