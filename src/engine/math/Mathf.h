#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>
#include <utility>

// Scalar helpers with the names and behaviour of the common engines' Mathf, so that game code and
// the numbers in it keep their meaning. Angles are in degrees unless a name says radians.
namespace romp::Mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
inline constexpr float kNegativeInfinity = -std::numeric_limits<float>::infinity();
// The smallest positive float (a denormal, 1.4e-45), exactly as the common engines define their
// Epsilon: `Abs(x) > kEpsilon` means "x is not zero". It is not a tolerance; use Approximately.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// Integer overloads are templates so that mixed calls such as Max(0.5f, 0) pick the float version
// (as they would in the engines' language) instead of being ambiguous.
constexpr float Abs(float v) { return v < 0 ? -v : v; }
template <std::integral I>
constexpr I Abs(I v) {
  if constexpr (std::is_signed_v<I>) {
    return v < 0 ? static_cast<I>(-v) : v;
  } else {
    return v;
  }
}

constexpr float Min(float a, float b) { return a < b ? a : b; }
constexpr float Max(float a, float b) { return a > b ? a : b; }
template <std::integral A, std::integral B>
constexpr std::common_type_t<A, B> Min(A a, B b) {
  return std::cmp_less(a, b) ? static_cast<std::common_type_t<A, B>>(a)
                             : static_cast<std::common_type_t<A, B>>(b);
}
template <std::integral A, std::integral B>
constexpr std::common_type_t<A, B> Max(A a, B b) {
  return std::cmp_greater(a, b) ? static_cast<std::common_type_t<A, B>>(a)
                                : static_cast<std::common_type_t<A, B>>(b);
}

constexpr float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
template <std::integral V, std::integral L, std::integral H>
constexpr V Clamp(V value, L min, H max) {
  if (std::cmp_less(value, min)) return static_cast<V>(min);
  if (std::cmp_greater(value, max)) return static_cast<V>(max);
  return value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// t is clamped to [0, 1]; t = 1 gives b exactly.
constexpr float Lerp(float a, float b, float t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  return a + (b - a) * t;
}
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
// Moves by at most maxDelta and never past the target (reaching it exactly).
float MoveTowards(float current, float target, float maxDelta);
// Like MoveTowards for angles in degrees, going the short way round 360.
float MoveTowardsAngle(float current, float target, float maxDelta);
// Shortest difference target - current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Lerp for angles in degrees, the short way round; t clamped.
float LerpAngle(float a, float b, float t);
// Hermite ease between from and to; t clamped.
float SmoothStep(float from, float to, float t);
// True when a and b are equal up to float rounding (relative 1e-6), as the engines define it.
bool Approximately(float a, float b);
// 1 for zero and positive values, -1 for negative ones.
constexpr float Sign(float value) { return value >= 0 ? 1.0f : -1.0f; }
// value wrapped into [0, length) (length > 0; 0 otherwise).
float Repeat(float value, float length);
// value bouncing between 0 and length.
float PingPong(float value, float length);

// Rounding to the nearest integer with ties to even, as the engines do (2.5 → 2, 3.5 → 4, -2.5 →
// -2); independent of the floating-point rounding mode. Results beyond int saturate; NaN gives 0.
int RoundToInt(float value);
float Round(float value);
int FloorToInt(float value);
int CeilToInt(float value);
inline float Floor(float value) { return std::floor(value); }
inline float Ceil(float value) { return std::ceil(value); }

// Critically damped spring towards target that never overshoots (see Vector3::SmoothDamp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);
// SmoothDamp for angles in degrees, the short way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed = kInfinity);

// Plain wrappers (radians), so ported code reads the same.
inline float Sqrt(float v) { return std::sqrt(v); }
inline float Sin(float radians) { return std::sin(radians); }
inline float Cos(float radians) { return std::cos(radians); }
inline float Tan(float radians) { return std::tan(radians); }
inline float Asin(float v) { return std::asin(v); }
inline float Acos(float v) { return std::acos(v); }
inline float Atan(float v) { return std::atan(v); }
inline float Atan2(float y, float x) { return std::atan2(y, x); }
inline float Pow(float v, float p) { return std::pow(v, p); }
inline float Exp(float v) { return std::exp(v); }
inline float Log(float v) { return std::log(v); }
inline float Log10(float v) { return std::log10(v); }

}  // namespace romp::Mathf
