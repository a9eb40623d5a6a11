#pragma once

#include <cstdint>
#include <vector>

#include "engine/Random.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/bots/BotApp.h"
#include "game/bots/DuelBot.h"

namespace romp::game {

// The starship duel like a desktop player: it looks at the nearest meteor formation ahead of
// its ship (where its meteors close in, and its coins), picks the spot of the corridor with
// the most room from the meteors, drawn toward coins and toward where it already is, and holds
// the arrow keys that fly there.
class StarshipBot : public DuelBot {
 public:
  // What the bot sees of the formation ahead, across the corridor.
  struct Sight {
    std::vector<Vector2> meteors;
    std::vector<Vector2> coins;
    bool any = false;
  };

  explicit StarshipBot(uint64_t seed = 1);

  void Frame(App& app, GameObject& block) override;
  void Release(App& app) override;

  // The spot to fly to from `at`, given the formation ahead; with room to spare it keeps near
  // its own lane (x), so a crew of bots does not fly as one.
  static Vector2 ChooseSpot(const Sight& sight, Vector2 at, float lane = 0);
  // The formation ahead of a ship at `ship`: the nearest one from just behind it to 45 ahead.
  static Sight Look(App& app, const Vector3& ship);

 private:
  Random random_;
  bot::HeldKeys keys_;
  float reach_ = 0.12f;
  float lane_ = 0;  // closer than this to its spot it holds no key for that axis
};

}  // namespace romp::game
