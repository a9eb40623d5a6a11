#pragma once

#include <iosfwd>

#include "engine/math/Vector3.h"

namespace romp {

// A rotation as a unit quaternion, with the conventions of the common engines: y up, left-handed,
// degrees. Positive angles turn clockwise when looking along the axis towards the origin, so
// AngleAxis(90, Up()) * Forward() == Right(). A plain aggregate; default is the identity.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }

  // Rotates about z first, then x, then y (q = qy * qx * qz), each angle in degrees.
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Euler angles in degrees, each in [0, 360), with Euler(EulerAngles()) the same rotation. At the
  // poles (x = 90 or 270) z is 0 and y carries the whole turn about the vertical.
  Vector3 EulerAngles() const;

  // A zero axis gives the identity; the axis need not be unit length.
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Decomposes into an angle in degrees, [0, 360], and a unit axis (Right() for the identity).
  void ToAngleAxis(float& degrees, Vector3& axis) const;
  // The rotation whose Forward() is forward and whose Up() is as close to up as it can be. A zero
  // forward gives the identity; an up parallel to forward gives the shortest turn from Forward().
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
  // The shortest rotation taking direction from to direction to (identity for zero vectors;
  // opposite directions turn about the up axis where they can).
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  static Quaternion Inverse(const Quaternion& q);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations, [0, 180].
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Spherical interpolation the short way; t clamped, t = 0 and 1 return a and b as given.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Normalised linear interpolation the short way; t clamped, t = 0 and 1 return a and b.
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns from towards to by at most maxDegreesDelta, returning to exactly once within the step.
  // A negative delta turns away, up to the opposite rotation.
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                  float maxDegreesDelta);

  // Unit length; a zero quaternion gives the identity.
  Quaternion Normalized() const;
  void Normalize() { *this = Normalized(); }

  // Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
  constexpr Quaternion operator*(const Quaternion& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
            w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
  }
  constexpr Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }
  // Rotates v (the quaternion is taken to be unit length).
  constexpr Vector3 operator*(const Vector3& v) const {
    float tx = 2 * (y * v.z - z * v.y);
    float ty = 2 * (z * v.x - x * v.z);
    float tz = 2 * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
            v.z + w * tz + (x * ty - y * tx)};
  }
};

// Exact component comparison (for change detection); use ApproxEqual to compare rotations.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

// Same rotation up to eps per component; q and -q are the same rotation.
bool ApproxEqual(const Quaternion& a, const Quaternion& b, float eps = 1e-4f);

std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace romp
