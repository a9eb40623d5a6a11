#pragma once

#include <iosfwd>
#include <limits>

#include "engine/math/Vector2.h"

namespace romp {

// A 3D vector in the engine's frame: y up, left-handed, Forward() = +z, Right() = +x, lengths in
// metres. A plain aggregate so `Vector3{1, 2, 3}` and designated initialisers work; == compares
// exactly (use ApproxEqual for computed values).
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  static constexpr Vector3 Down() { return {0, -1, 0}; }
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Back() { return {0, 0, -1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }
  static constexpr Vector3 Left() { return {-1, 0, 0}; }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const;
  // Unit vector in the same direction; vectors shorter than 1e-5 give zero, as in the common
  // engines.
  Vector3 Normalized() const;
  void Normalize() { *this = Normalized(); }

  float& operator[](int i);
  float operator[](int i) const;

  // (x, y): drops z. Explicit so that mixing 2D and 3D vectors is visible at the call site.
  explicit operator Vector2() const { return {x, y}; }

  constexpr Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }

  static constexpr float Dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
  }
  // The usual formula; in this left-handed frame Cross(Up, Forward) == Right.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(const Vector3& a, const Vector3& b);
  // t is clamped to [0, 1]; t = 1 gives b exactly.
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  // Component-wise product.
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
  }
  // Moves in a straight line by at most maxDistanceDelta, never past the target (reaching it
  // exactly). A negative delta moves away.
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
  // Turns current's direction towards target's by at most maxRadiansDelta and moves its length
  // towards target's length by at most maxMagnitudeDelta; returns target exactly once both are
  // within their step. When either vector is (almost) zero it moves like MoveTowards. Negative
  // deltas turn away (up to the opposite direction) and shrink or grow away from the target length.
  static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta);
  // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
  static float Angle(const Vector3& from, const Vector3& to);
  // Angle in degrees, (-180, 180], signed by the side of axis that Cross(from, to) points to.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
  // The part of v along onNormal (which need not be unit); zero for a zero normal.
  static Vector3 Project(const Vector3& v, const Vector3& onNormal);
  // The part of v in the plane through the origin with that normal.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
  // Mirror inDirection in the plane given by the unit normal inNormal.
  static Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
  static Vector3 Min(const Vector3& a, const Vector3& b);
  static Vector3 Max(const Vector3& a, const Vector3& b);
  // Critically damped spring towards target (Game Programming Gems 4, as in the common engines):
  // reaches it in roughly smoothTime seconds and never overshoots. velocity carries the state
  // between calls; deltaTime is passed in because time belongs to the app, not to a global.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float deltaTime,
                            float maxSpeed = std::numeric_limits<float>::infinity());
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& v) { return {-v.x, -v.y, -v.z}; }
constexpr Vector3 operator*(const Vector3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator*(float s, const Vector3& v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector3 operator/(const Vector3& v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr bool operator==(const Vector3& a, const Vector3& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

// Component-wise |a - b| <= eps.
bool ApproxEqual(const Vector3& a, const Vector3& b, float eps = 1e-4f);

std::ostream& operator<<(std::ostream& out, const Vector3& v);

}  // namespace romp
