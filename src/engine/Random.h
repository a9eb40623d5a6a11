#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace romp {

// The app's random generator (one per App; there is no global one). xoshiro256** seeded through
// splitmix64, with our own range reduction and integer-only rejection sampling, so a seed gives
// the same sequence on every platform and compiler. Not for cryptography.
class Random {
 public:
  using State = std::array<uint64_t, 4>;

  explicit Random(uint64_t seed = 1) { Seed(seed); }

  // Restarts the sequence; equal seeds give equal sequences.
  void Seed(uint64_t seed);
  // The last seed given (the sequence may have moved on since).
  uint64_t SeedValue() const { return seed_; }

  // The generator's full state, to save and later resume a sequence exactly.
  const State& GetState() const { return state_; }
  // An all-zero state is invalid for xoshiro; it is replaced by the state of Seed(0).
  void SetState(const State& state);

  uint64_t NextUInt64();
  uint32_t NextUInt32() { return static_cast<uint32_t>(NextUInt64() >> 32); }
  // Uniform in [0, bound) with no modulo bias (Lemire's method); 0 when bound is 0.
  uint32_t NextBelow(uint32_t bound);

  // Integers in [low, high): the upper bound is excluded. Equal bounds give low. Reversed bounds
  // (low > high) give (high, low]: the first argument stays the inclusive one.
  int Range(int low, int high);
  // Floats in [low, high], both ends included (reversed bounds: [high, low]).
  float Range(float low, float high);
  // Mixed or double arguments use the float version, as Range(0, 1.5f) would in the engines.
  // clang-format off
  template <typename A, typename B>
    requires(std::is_arithmetic_v<A> && std::is_arithmetic_v<B> &&
             !(std::is_integral_v<A> && std::is_integral_v<B>))
  float Range(A low, B high) {
    return Range(static_cast<float>(low), static_cast<float>(high));
  }
  // clang-format on
  // [0, 1], both ends included, on a grid of 2^-24.
  float Value();
  bool Bool() { return (NextUInt64() >> 63) != 0; }

  // Uniform in the unit disc / ball (magnitude <= 1), and on the unit sphere.
  Vector2 InsideUnitCircle();
  Vector3 InsideUnitSphere();
  Vector3 OnUnitSphere();
  // A uniformly random rotation.
  Quaternion Rotation();

 private:
  uint64_t seed_ = 1;
  State state_{};
};

}  // namespace romp
