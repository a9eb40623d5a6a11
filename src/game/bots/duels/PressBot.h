#pragma once

#include <optional>
#include <vector>

#include "game/bots/BotApp.h"
#include "game/bots/DuelBot.h"

namespace romp::game {

// Plays the press duel like a desktop player: it watches the presses, and when one that is
// coming down (or about to) is over its runner, it holds A or D to run to the nearest free
// floor; otherwise it stands.
class PressBot : public DuelBot {
 public:
  static constexpr float kRunnerRadius = 0.25f;
  static constexpr float kMargin = 0.12f;
  static constexpr float kArrived = 0.06f;

  struct Danger {
    float low = 0, high = 0;  // x the runner must not stand between
  };

  void Frame(App& app, GameObject& block) override;
  void Release(App& app) override { keys_.ReleaseAll(app.input()); }

  // The nearest x to `x` outside every danger, within [floorLow, floorHigh]; none when it is
  // already safe.
  static std::optional<float> Escape(float x, const std::vector<Danger>& dangers, float floorLow,
                                     float floorHigh);

 private:
  bot::HeldKeys keys_;
};

}  // namespace romp::game
