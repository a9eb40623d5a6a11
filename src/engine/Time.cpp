#include "engine/Time.h"

#include <algorithm>

namespace romp {

void Time::BeginFrame(double unscaledSeconds) {
  inFrame_ = true;
  unscaledDelta_ = std::max(0.0, unscaledSeconds);
  unscaledTime_ += unscaledDelta_;
  // A long stall (debugger, loading) must not make the game jump by seconds.
  delta_ = std::min(unscaledDelta_, maximumDelta_) * timeScale_;
  time_ += delta_;
  accumulator_ += delta_;
}

bool Time::NextFixedStep() {
  // A small tolerance keeps 0.02 + 0.02 + ... from losing a step to rounding.
  if (accumulator_ + 1e-9 < fixedDelta_) {
    inFixedStep_ = false;
    return false;
  }
  accumulator_ -= fixedDelta_;
  if (accumulator_ < 0) accumulator_ = 0;
  fixedTime_ += fixedDelta_;
  inFixedStep_ = true;
  return true;
}

}  // namespace romp
