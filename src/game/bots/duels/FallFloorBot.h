#pragma once

#include <array>
#include <cstdint>

#include "engine/Random.h"
#include "engine/math/Vector3.h"
#include "game/bots/DuelBot.h"
#include "game/bots/duels/WalkerPilot.h"

namespace romp::game {

class Mechanics_SpawnFloor;

// Crosses the falling floor like a desktop player: row by row it jumps onto one of the two
// tiles, the one it knows holds (it stood on it before) or, when one of the pair is gone, the
// other, else a guess. After a fall it starts again from the start area, remembering what it
// learnt, and at the far end it walks through the finish.
class FallFloorBot : public DuelBot {
 public:
  static constexpr float kTakeOff = 0.5f;  // before the front edge of what it stands on
  // After a landing it stands a moment, as a player does, before the next jump: long enough
  // for a breaking tile to take it down.
  static constexpr float kSettleSeconds = 0.4f;

  explicit FallFloorBot(uint64_t seed = 1);

  void Frame(App& app, GameObject& block) override;
  void Release(App& app) override;

  int falls() const { return falls_; }
  int row() const { return row_; }

 private:
  enum Known : int8_t { kUnknown, kHolds, kBreaks };
  // The side (0 or 1) it goes for in `row`.
  int Choose(const Mechanics_SpawnFloor& floor, int row);
  void Cross(App& app, class ControllerPersFreeWalk& walker, const Mechanics_SpawnFloor& floor);
  void Fell();

  WalkerPilot pilot_;
  Random random_;
  std::array<Known, 14> known_{};
  int row_ = -1;       // the row it stands on; -1 the start area, 7 the far end
  int side_ = -1;      // the side it goes for in row_ + 1
  int standSide_ = 0;  // the side of the tile it stands on
  float settle_ = 0;   // seconds still to stand after the last landing
  bool inAir_ = false;
  int falls_ = 0;
};

}  // namespace romp::game
