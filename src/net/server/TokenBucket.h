#pragma once

#include <algorithm>

namespace romp::net {

// Allows a sustained rate with bursts up to a capacity. Starts full.
class TokenBucket {
 public:
  TokenBucket() = default;
  TokenBucket(double ratePerSecond, double capacity, double now)
      : rate_(ratePerSecond), capacity_(capacity), tokens_(capacity), last_(now) {}

  bool Take(double now) {
    if (now > last_) {
      tokens_ = std::min(capacity_, tokens_ + (now - last_) * rate_);
      last_ = now;
    }
    if (tokens_ < 1) return false;
    tokens_ -= 1;
    return true;
  }

 private:
  double rate_ = 0;
  double capacity_ = 0;
  double tokens_ = 0;
  double last_ = 0;
};

}  // namespace romp::net
