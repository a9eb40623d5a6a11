/*
 * Implements the scalar helpers that are not inline. The angle functions turn their problem into a
 * linear one: DeltaAngle wraps the difference with Repeat, and the result is added to the start
 * angle, so what they return may lie outside [0, 360). The three ToInt functions round as floats
 * first and share one saturating cast. Nothing is stored here; the damping functions carry their
 * state in the velocity reference, which the caller keeps between frames.
 */
#include "engine/math/Mathf.h"

#include <climits>

namespace romp::Mathf {

namespace {

// float → int without undefined behaviour for values beyond int (which the cast would be).
int SaturatingToInt(float integral) {
  // NaN compares false with both bounds, so it has to be caught before the cast.
  if (std::isnan(integral)) return 0;
  // The bound is 2^31, since INT_MAX has no exact float; -2^31 is a valid int, hence the strict
  // test below.
  if (integral >= 2147483648.0f) return INT_MAX;
  if (integral < -2147483648.0f) return INT_MIN;
  return static_cast<int>(integral);
}

}  // namespace

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0;
  // Also works for a > b: InverseLerp(10, 0, 2.5) is -7.5 / -10 = 0.75.
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  // A negative maxDelta fails the test above and so moves away from the target.
  return current + Sign(target - current) * maxDelta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // From 350 to 10 by 5, delta is 20 and the result 355; the sum is not wrapped.
  return MoveTowards(current, current + delta, maxDelta);
}

float DeltaAngle(float current, float target) {
  // For 10 to 350 Repeat gives 340, which becomes -20.
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

bool Approximately(float a, float b) {
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), kEpsilon * 8);
}

float Repeat(float value, float length) {
  if (!(length > 0)) return 0;
  float r = std::fmod(value, length);  // exact
  // fmod keeps the sign of value: -30 with length 360 becomes 330.
  if (r < 0) r += length;
  // A tiny negative value plus length can round up to length itself; that is 0 again.
  return r >= length ? 0.0f : r;
}

float PingPong(float value, float length) {
  value = Repeat(value, length * 2);
  // With length 3, the value 5 stays 5 in [0, 6) and folds back to 3 - 2 = 1.
  return length - Abs(value - length);
}

float Round(float value) {
  if (!std::isfinite(value)) return value;
  float down = std::floor(value);
  float fraction = value - down;  // exact for floats
  if (fraction < 0.5f) return down;
  if (fraction > 0.5f) return down + 1;
  return std::fmod(down, 2.0f) == 0 ? down : down + 1;  // a tie goes to the even neighbour
}

int RoundToInt(float value) { return SaturatingToInt(Round(value)); }
int FloorToInt(float value) { return SaturatingToInt(std::floor(value)); }
int CeilToInt(float value) { return SaturatingToInt(std::ceil(value)); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  if (!(deltaTime > 0)) return current;  // a paused frame moves nothing and keeps the velocity
  // The lower limit keeps omega finite when smoothTime is zero or negative.
  smoothTime = Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);  // ≈ e^-x
  // Limiting the distance to the target limits the speed; an infinite maxSpeed leaves change as it
  // is.
  float maxChange = maxSpeed * smoothTime;
  float change = Clamp(current - target, -maxChange, maxChange);
  float limitedTarget = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = limitedTarget + (change + temp) * decay;
  // Never overshoot: once past the target, stop on it.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
  // Moves target to within half a turn of current, so the linear spring takes the short way.
  target = current + DeltaAngle(current, target);
  return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace romp::Mathf
