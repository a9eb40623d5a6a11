/*
 * Works out lengths, angles, projections, clamps and steps towards a target for float 3D vectors.
 * The angle and rotation code converts to double first and narrows only its result, so small
 * angles keep their precision; the rest stays in float. Code that divides by a length first deals
 * with one that is zero or nearly so. No state lives here between calls: SmoothDamp needs some,
 * and its caller holds it in the velocity reference.
 */
#include "engine/math/Vector3.h"

#include "engine/math/DoubleVector3.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <ostream>

namespace romp {

namespace {

constexpr double kPiD = 3.14159265358979323846;

using namespace detail;

// A unit vector perpendicular to the unit vector a, chosen so that a horizontal direction turns
// about the up axis (forward → right), which is what a player expects of "turn around".
D3 AnyPerpendicular(const D3& a) {
  // For a = +z this gives (1, 0, 0). A vertical a is parallel to the up axis and leaves a cross
  // product of about zero length, so the x axis takes over before the division.
  D3 p = DCross({0, 1, 0}, a);
  double len = DLength(p);
  if (len < 1e-6) {
    p = DCross({1, 0, 0}, a);
    len = DLength(p);
  }
  return DScale(p, 1.0 / len);
}

// Moves a length towards target by at most maxDelta, reaching it exactly; never below zero.
double MoveLength(double current, double target, double maxDelta) {
  double delta = target - current;
  // A negative maxDelta fails this test and the step then points away from the target: from 2
  // towards 5 with -3, moved is -1 and the clamp makes it 0.
  if (std::fabs(delta) <= maxDelta) return target;
  double moved = current + (delta > 0 ? maxDelta : -maxDelta);
  return std::max(moved, 0.0);
}

}  // namespace

float Vector3::Magnitude() const { return std::sqrt(x * x + y * y + z * z); }

Vector3 Vector3::Normalized() const {
  float mag = Magnitude();
  if (mag > 1e-5f) return {x / mag, y / mag, z / mag};
  return Zero();
}

float& Vector3::operator[](int i) {
  assert(i >= 0 && i < 3 && "Vector3 index must be 0 (x), 1 (y) or 2 (z)");
  return i == 0 ? x : (i == 1 ? y : z);
}

float Vector3::operator[](int i) const {
  assert(i >= 0 && i < 3 && "Vector3 index must be 0 (x), 1 (y) or 2 (z)");
  return i == 0 ? x : (i == 1 ? y : z);
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
  // Returning the endpoints themselves avoids the rounding in a + (b - a) * t.
  if (t <= 0) return a;
  if (t >= 1) return b;
  return LerpUnclamped(a, b, t);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
  Vector3 delta = target - current;
  float sqrDist = delta.SqrMagnitude();
  // Squaring loses the sign, so without the >= 0 test a delta of -5 at distance 3 would pass as 9
  // <= 25 and snap to the target instead of backing away. The zero test keeps 0 / 0 out of the
  // step below.
  if (sqrDist == 0 || (maxDistanceDelta >= 0 && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  float dist = std::sqrt(sqrDist);
  return current + delta / dist * maxDistanceDelta;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  D3 c = DToD(current);
  D3 t = DToD(target);
  double currentLength = DLength(c);
  double targetLength = DLength(t);
  if (currentLength <= 1e-5 || targetLength <= 1e-5) {
    return MoveTowards(current, target, maxMagnitudeDelta);
  }
  D3 a = DScale(c, 1.0 / currentLength);
  D3 b = DScale(t, 1.0 / targetLength);
  double dot = DDot(a, b);
  // atan2 of sine and cosine stays accurate near 0 and 180 degrees, where acos of the dot product
  // alone would not.
  double angle = std::atan2(DLength(DCross(a, b)), dot);
  double newLength = MoveLength(currentLength, targetLength, maxMagnitudeDelta);
  double step = maxRadiansDelta;
  if (step >= angle && newLength == targetLength) return target;

  D3 direction;
  if (step >= angle) {
    direction = b;
  } else {
    // With 60 degrees between the vectors the bound is -120, so a step of -150 becomes -120.
    // Positive steps pass unchanged, as the bound is never above zero.
    step = std::max(step, angle - kPiD);  // turning away stops at the opposite direction
    // Taking out of b its part along a leaves the direction in which a turns towards b. Nothing is
    // left when the two are parallel or opposite, hence the fallback.
    D3 perpendicular = DSub(b, DScale(a, dot));
    double perpendicularLength = DLength(perpendicular);
    perpendicular = perpendicularLength > 1e-9 ? DScale(perpendicular, 1.0 / perpendicularLength)
                                               : AnyPerpendicular(a);
    direction = DAdd(DScale(a, std::cos(step)), DScale(perpendicular, std::sin(step)));
  }
  D3 result = DScale(direction, newLength);
  return {float(result.x), float(result.y), float(result.z)};
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
  D3 a = DToD(from);
  D3 b = DToD(to);
  double cross = DLength(DCross(a, b));
  double dot = DDot(a, b);
  if (cross == 0 && dot == 0) return 0;  // a zero vector has no direction
  // Both arguments scale with the two lengths, so the inputs need not be unit vectors: (1, 0, 0)
  // and (0, 2, 0) give atan2(2, 0), which is 90.
  return float(std::atan2(cross, dot) * (180.0 / kPiD));
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float unsignedAngle = Angle(from, to);
  double side = DDot(DToD(axis), DCross(DToD(from), DToD(to)));
  // Opposite vectors have a zero cross product, so side is 0 and the result is +180.
  return side < 0 ? -unsignedAngle : unsignedAngle;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  if (v.SqrMagnitude() > maxLength * maxLength) return v.Normalized() * maxLength;
  return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
  float sqr = Dot(onNormal, onNormal);
  if (sqr <= std::numeric_limits<float>::min()) return Zero();
  // Dividing by the squared length makes up for a normal that is not unit: (3, 4, 0) on (2, 0, 0)
  // gives 6 / 4 = 1.5, times the normal (3, 0, 0).
  return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  return v - Project(v, planeNormal);
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
  return inDirection - inNormal * (2 * Dot(inNormal, inDirection));
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
  return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
  return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float deltaTime, float maxSpeed) {
  if (!(deltaTime > 0)) return current;  // a paused frame moves nothing and keeps the velocity
  // The floor keeps omega finite, and keeps the default infinite maxSpeed from being multiplied by
  // zero, which would make maxChange NaN.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * deltaTime;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);  // ≈ e^-x

  Vector3 change = current - target;
  float maxChange = maxSpeed * smoothTime;
  float sqrChange = change.SqrMagnitude();
  // Caps the speed by pretending the target is nearer. An infinite maxChange never gets here.
  if (sqrChange > maxChange * maxChange) change = change / std::sqrt(sqrChange) * maxChange;
  Vector3 limitedTarget = current - change;

  // temp must be taken from the old velocity, before the next line replaces it; the new position
  // uses it too.
  Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = limitedTarget + (change + temp) * decay;

  // Never overshoot: once past the target, stop on it.
  if (Dot(target - current, output - target) > 0) {
    output = target;
    velocity = Zero();
  }
  return output;
}

bool ApproxEqual(const Vector3& a, const Vector3& b, float eps) {
  return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
  return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace romp
