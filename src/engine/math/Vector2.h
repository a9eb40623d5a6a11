#pragma once

#include <iosfwd>

namespace romp {

struct Vector3;

// A 2D vector: screen and touch positions, UI sizes, stick input. A plain aggregate so that
// `Vector2{1, 2}` and designated initialisers work; == compares exactly (use ApproxEqual for
// computed values).
struct Vector2 {
  float x = 0;
  float y = 0;

  static constexpr Vector2 Zero() { return {0, 0}; }
  static constexpr Vector2 One() { return {1, 1}; }
  static constexpr Vector2 Up() { return {0, 1}; }
  static constexpr Vector2 Down() { return {0, -1}; }
  static constexpr Vector2 Right() { return {1, 0}; }
  static constexpr Vector2 Left() { return {-1, 0}; }

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const;
  // Unit vector in the same direction; vectors shorter than 1e-5 give zero, as in the common
  // engines.
  Vector2 Normalized() const;
  void Normalize() { *this = Normalized(); }

  float& operator[](int i);
  float operator[](int i) const;

  // (x, y, 0). Explicit so that mixing 2D and 3D vectors is always visible at the call site.
  explicit operator Vector3() const;

  constexpr Vector2& operator+=(const Vector2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(const Vector2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b);
  // t is clamped to [0, 1]; t = 1 gives b exactly.
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  // Moves by at most maxDistanceDelta and never past the target (reaching it exactly).
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
  }
  static Vector2 Min(const Vector2& a, const Vector2& b);
  static Vector2 Max(const Vector2& a, const Vector2& b);
  // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
  static float Angle(const Vector2& from, const Vector2& to);
  // Signed angle in degrees, (-180, 180], positive counter-clockwise.
  static float SignedAngle(const Vector2& from, const Vector2& to);
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
  // v rotated by +90 degrees (counter-clockwise).
  static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(const Vector2& v) { return {-v.x, -v.y}; }
constexpr Vector2 operator*(const Vector2& v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator*(float s, const Vector2& v) { return {v.x * s, v.y * s}; }
constexpr Vector2 operator/(const Vector2& v, float s) { return {v.x / s, v.y / s}; }
constexpr bool operator==(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

// Component-wise |a - b| <= eps.
bool ApproxEqual(const Vector2& a, const Vector2& b, float eps = 1e-4f);

std::ostream& operator<<(std::ostream& out, const Vector2& v);

}  // namespace romp
