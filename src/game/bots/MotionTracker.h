#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "engine/math/Vector3.h"

namespace romp::game::bot {

// Remembers where the things around the runner were and guesses where they will be. A motion
// that repeats (a swinging hammer, a sliding gate) is replayed one period on; any other motion
// goes on at its latest speed for a while. Things are told apart by a number (the collider's).
class MotionTracker {
 public:
  // How much of the past is kept: enough for two swings of the slowest hammer.
  static constexpr double kMemorySeconds = 5.5;

  void Observe(uint32_t id, double time, const Vector3& centre);
  // Drops everything not observed since `before`.
  void Forget(double before);

  // The expected offsets from its latest position, one per `step` from now (entry 0 is now)
  // up to `seconds` ahead; empty when it has stood still.
  std::vector<Vector3> Path(uint32_t id, float step, float seconds) const;
  // The period its motion repeats with, or 0.
  double Period(uint32_t id) const;

 private:
  struct Sample {
    double time;
    Vector3 centre;
  };
  using History = std::deque<Sample>;
  static Vector3 At(const History& h, double time);
  static bool Moves(const History& h);
  static double FindPeriod(const History& h);

  struct FoundPeriod {
    double at = 0;
    double period = 0;
  };
  std::map<uint32_t, History> histories_;
  mutable std::map<uint32_t, FoundPeriod> periods_;
};

}  // namespace romp::game::bot
