/*
 * Implements the 2D vector operations that are not inline, as stateless functions on float
 * components. Lengths come from Magnitude, which Normalized and Distance build on, while
 * MoveTowards and ClampMagnitude compare squared lengths first and take a root only when they
 * must. Angle is the absolute value of SignedAngle, so both share its handling of zero and
 * opposite vectors.
 */
#include "engine/math/Vector2.h"

#include <cassert>
#include <cmath>
#include <ostream>

#include "engine/math/Vector3.h"

namespace romp {

float Vector2::Magnitude() const { return std::sqrt(x * x + y * y); }

Vector2 Vector2::Normalized() const {
  float mag = Magnitude();
  // Vectors this short give zero instead of a direction dominated by rounding or a division by
  // zero.
  if (mag > 1e-5f) return {x / mag, y / mag};
  return Zero();
}

float& Vector2::operator[](int i) {
  assert(i >= 0 && i < 2 && "Vector2 index must be 0 (x) or 1 (y)");
  // With asserts compiled out, any index other than 0 reaches y.
  return i == 0 ? x : y;
}

float Vector2::operator[](int i) const {
  assert(i >= 0 && i < 2 && "Vector2 index must be 0 (x) or 1 (y)");
  return i == 0 ? x : y;
}

Vector2::operator Vector3() const { return {x, y, 0}; }

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
  if (t <= 0) return a;
  if (t >= 1) return b;
  return LerpUnclamped(a, b, t);
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target,
                             float maxDistanceDelta) {
  Vector2 delta = target - current;
  float sqrDist = delta.SqrMagnitude();
  // Squaring loses the sign, so a negative step is excluded here: -5 at distance 3 would otherwise
  // snap to the target, but moves away from it. The zero test prevents the division by dist below
  // from giving NaN.
  if (sqrDist == 0 || (maxDistanceDelta >= 0 && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  float dist = std::sqrt(sqrDist);
  return current + delta / dist * maxDistanceDelta;
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) {
  // fmin and fmax return the other operand when one is NaN.
  return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)};
}

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) {
  return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)};
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
  return std::fabs(SignedAngle(from, to));
}

// Positive from +x towards +y: (1, 0) to (0, 1) has cross 1 and dot 0, giving 90.
float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
  // atan2 of cross and dot stays accurate for small and near-opposite angles, unlike acos.
  double cross = double(from.x) * to.y - double(from.y) * to.x;
  double dot = double(from.x) * to.x + double(from.y) * to.y;
  // A zero vector has no direction, and its angle is defined as 0.
  if (cross == 0 && dot == 0) return 0;
  double degrees = std::atan2(cross, dot) * (180.0 / 3.14159265358979323846);
  return degrees <= -180.0 ? 180.0f : float(degrees);  // opposite vectors: +180, not -180
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
  float sqr = v.SqrMagnitude();
  // (3, 4) limited to 2 becomes about (1.2, 1.6); a vector within the limit is returned unchanged.
  if (sqr > maxLength * maxLength) return v.Normalized() * maxLength;
  return v;
}

bool ApproxEqual(const Vector2& a, const Vector2& b, float eps) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

std::ostream& operator<<(std::ostream& out, const Vector2& v) {
  return out << '(' << v.x << ", " << v.y << ')';
}

}  // namespace romp
