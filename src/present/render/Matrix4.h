#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace romp {

// A 4×4 matrix in column-major order (m[column * 4 + row]), as GL wants it. Points are
// columns: Multiply(a, b) applies b first.
struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& At(int row, int column) { return m[column * 4 + row]; }
  float At(int row, int column) const { return m[column * 4 + row]; }

  static Matrix4 Identity() { return {}; }
  static Matrix4 Translate(const Vector3& t);
  static Matrix4 Scale(const Vector3& s);
  static Matrix4 Rotate(const Quaternion& q);
  static Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
  // Left-handed perspective: view-space +z goes into the screen, depth maps to [-1, 1].
  static Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  // Left-handed orthographic box centred on the view axis.
  static Matrix4 Orthographic(float halfWidth, float halfHeight, float nearPlane, float farPlane);
  static Matrix4 Multiply(const Matrix4& a, const Matrix4& b);
  // General inverse; a singular matrix gives the identity.
  static Matrix4 Inverse(const Matrix4& a);

  Vector3 MultiplyPoint(const Vector3& p) const;  // with the perspective divide
  Vector3 MultiplyVector(const Vector3& v) const;
};

inline Matrix4 operator*(const Matrix4& a, const Matrix4& b) { return Matrix4::Multiply(a, b); }

}  // namespace romp
