#pragma once

#include <algorithm>

namespace romp::net {

// How long the server holds a client's batch, from how busy its loop is. A quiet server
// sends at once (short hold, low latency); a busy one waits longer so that each datagram
// carries more, which is what keeps it ahead of its load. Fed once per window with the
// share of the window the loop spent working; moves halfway to its target each time, so
// one odd window does not swing it.
class BatchHold {
 public:
  BatchHold(double minSeconds, double maxSeconds)
      : min_(minSeconds), max_(std::max(minSeconds, maxSeconds)), hold_(minSeconds) {}

  // Busy shares up to kQuiet keep the shortest hold, from kFull on the longest.
  static constexpr double kQuiet = 0.5;
  static constexpr double kFull = 0.85;

  void Update(double busyShare) {
    double t = std::clamp((busyShare - kQuiet) / (kFull - kQuiet), 0.0, 1.0);
    double target = min_ + t * (max_ - min_);
    hold_ += 0.5 * (target - hold_);
  }
  double Seconds() const { return hold_; }
  double MaxSeconds() const { return max_; }

 private:
  double min_, max_, hold_;
};

}  // namespace romp::net
