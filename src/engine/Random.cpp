#include "engine/Random.h"

#include <cmath>

// Only integer and correctly rounded IEEE operations (+ - * / sqrt) feed the results, each in its
// own statement, and no contraction into fused multiply-adds, so every compiler gets the same bits.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(_MSC_VER)
#pragma fp_contract(off)
#endif

namespace romp {

namespace {

uint64_t SplitMix64(uint64_t& x) {
  x += 0x9e3779b97f4a7c15ull;
  uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

constexpr uint64_t Rotl(uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }

// Coordinates for the disc, ball and sphere samplers: integers in [-2^23, 2^23], i.e. the cube
// [-1, 1] on a grid of 2^-23, tested for acceptance exactly in integers.
constexpr int64_t kGridHalf = int64_t{1} << 23;
constexpr float kGridStep = 1.0f / float(kGridHalf);
// Accept r^2 <= 1 - 2^-22 so that the float magnitude of a sample can never round above 1.
constexpr int64_t kMaxSqr = kGridHalf * kGridHalf - (int64_t{1} << 24);
// The shell 1/4 <= r for directions: keeps the grid fine enough around each direction.
constexpr int64_t kMinSqr = kGridHalf * kGridHalf / 16;
constexpr uint32_t kGridCount = 2 * kGridHalf + 1;

int64_t GridCoordinate(Random& random) { return int64_t{random.NextBelow(kGridCount)} - kGridHalf; }

}  // namespace

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  for (uint64_t& word : state_) word = SplitMix64(x);
}

void Random::SetState(const State& state) {
  if (state[0] == 0 && state[1] == 0 && state[2] == 0 && state[3] == 0) {
    uint64_t seed = seed_;
    Seed(0);
    seed_ = seed;
    return;
  }
  state_ = state;
}

uint64_t Random::NextUInt64() {
  // xoshiro256** 1.0 (Blackman and Vigna, public domain).
  uint64_t* s = state_.data();
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

uint32_t Random::NextBelow(uint32_t bound) {
  if (bound == 0) return 0;
  // Multiply-shift maps 32 random bits onto [0, bound); rejecting the few low products that would
  // be over-represented removes the bias a plain modulo has.
  uint64_t product = uint64_t{NextUInt32()} * bound;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < bound) {
    uint32_t threshold = (0u - bound) % bound;  // 2^32 mod bound
    while (low < threshold) {
      product = uint64_t{NextUInt32()} * bound;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

int Random::Range(int low, int high) {
  if (low == high) return low;
  if (low < high) {
    auto span = static_cast<uint32_t>(int64_t{high} - low);
    return static_cast<int>(int64_t{low} + NextBelow(span));
  }
  auto span = static_cast<uint32_t>(int64_t{low} - high);
  return static_cast<int>(int64_t{low} - NextBelow(span));
}

float Random::Value() {
  // 2^24 + 1 equally likely grid points so that both 0 and 1 can come out.
  uint32_t k = NextBelow((1u << 24) + 1);
  return static_cast<float>(k) * (1.0f / 16777216.0f);
}

float Random::Range(float low, float high) {
  double t = Value();
  double span = double{high} - double{low};  // in double: no overflow for any pair of floats
  double offset = span * t;
  double value = double{low} + offset;
  float result = static_cast<float>(value);
  // Rounding to float must not step outside the bounds.
  float lo = low < high ? low : high;
  float hi = low < high ? high : low;
  if (result < lo) result = lo;
  if (result > hi) result = hi;
  return result;
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    int64_t x = GridCoordinate(*this);
    int64_t y = GridCoordinate(*this);
    if (x * x + y * y <= kMaxSqr) return {float(x) * kGridStep, float(y) * kGridStep};
  }
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    int64_t x = GridCoordinate(*this);
    int64_t y = GridCoordinate(*this);
    int64_t z = GridCoordinate(*this);
    if (x * x + y * y + z * z <= kMaxSqr) {
      return {float(x) * kGridStep, float(y) * kGridStep, float(z) * kGridStep};
    }
  }
}

Vector3 Random::OnUnitSphere() {
  // A point in the shell 1/4 <= r <= 1 has a uniformly distributed direction.
  for (;;) {
    int64_t x = GridCoordinate(*this);
    int64_t y = GridCoordinate(*this);
    int64_t z = GridCoordinate(*this);
    int64_t sqr = x * x + y * y + z * z;  // < 2^53, so exact as a double
    if (sqr < kMinSqr || sqr > kMaxSqr) continue;
    double length = std::sqrt(static_cast<double>(sqr));
    return {float(double(x) / length), float(double(y) / length), float(double(z) / length)};
  }
}

Quaternion Random::Rotation() {
  // A uniform point on the unit 3-sphere in 4D is a uniformly random rotation.
  for (;;) {
    int64_t c[4];
    int64_t sqr = 0;
    for (int64_t& v : c) {
      v = GridCoordinate(*this);
      sqr += v * v;
    }
    if (sqr < kMinSqr || sqr > kMaxSqr) continue;
    double length = std::sqrt(static_cast<double>(sqr));
    return {float(double(c[0]) / length), float(double(c[1]) / length),
            float(double(c[2]) / length), float(double(c[3]) / length)};
  }
}

}  // namespace romp
