/*
 * Builds and combines the transforms used for placing objects and projecting them. Each builder
 * starts from the identity that a default Matrix4 holds and overwrites just the entries it needs.
 * Elements 0-2, 4-6 and 8-10 are the images of the x, y and z axes, and 12-14 the translation.
 * Products apply the right-hand matrix first, and MultiplyPoint finishes a projection by dividing
 * by w.
 */
#include "present/render/Matrix4.h"

#include <cmath>

namespace romp {

Matrix4 Matrix4::Translate(const Vector3& t) {
  Matrix4 r;
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Matrix4 Matrix4::Scale(const Vector3& s) {
  Matrix4 r;
  r.m[0] = s.x;
  r.m[5] = s.y;
  r.m[10] = s.z;
  return r;
}

// Rotating the three unit axes gives the matrix columns directly.
Matrix4 Matrix4::Rotate(const Quaternion& q) {
  Matrix4 r;
  Vector3 x = q * Vector3::Right();
  Vector3 y = q * Vector3::Up();
  Vector3 z = q * Vector3::Forward();
  r.m[0] = x.x;
  r.m[1] = x.y;
  r.m[2] = x.z;
  r.m[4] = y.x;
  r.m[5] = y.y;
  r.m[6] = y.z;
  r.m[8] = z.x;
  r.m[9] = z.y;
  r.m[10] = z.z;
  return r;
}

// Same result as Translate * Rotate * Scale without the two products: scaling each rotated axis
// column means a point is scaled first, then turned, then moved.
Matrix4 Matrix4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  Matrix4 r = Rotate(q);
  for (int i = 0; i < 3; ++i) {
    r.m[i] *= s.x;
    r.m[4 + i] *= s.y;
    r.m[8 + i] *= s.z;
  }
  r.m[12] = t.x;
  r.m[13] = t.y;
  r.m[14] = t.z;
  return r;
}

Matrix4 Matrix4::Perspective(float fovYDegrees, float aspect, float n, float f) {
  Matrix4 r;
  float t = 1.0f / std::tan(fovYDegrees * 0.5f * 3.14159265358979f / 180.0f);
  r.m[0] = t / aspect;
  r.m[5] = t;
  // With n = 1 and f = 3 this is 2 and m[14] is -3, so after the divide z = 1 gives (2 - 3) / 1 =
  // -1 and z = 3 gives (6 - 3) / 3 = 1.
  r.m[10] = (f + n) / (f - n);
  // Copies view z into w for the divide; m[15] must then lose the identity's 1.
  r.m[11] = 1;
  r.m[14] = -2 * f * n / (f - n);
  r.m[15] = 0;
  return r;
}

Matrix4 Matrix4::Orthographic(float halfWidth, float halfHeight, float n, float f) {
  Matrix4 r;
  r.m[0] = 1 / halfWidth;
  r.m[5] = 1 / halfHeight;
  // Depth is linear here: n = 1 and f = 3 give z - 2, so 1 maps to -1 and 3 to 1.
  r.m[10] = 2 / (f - n);
  r.m[14] = -(f + n) / (f - n);
  return r;
}

Matrix4 Matrix4::Multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      // Row of a times column of b. Order matters: moving by 5 after scaling by 2 takes x = 1 to
      // 7, the other way round to 12.
      for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
      r.m[c * 4 + row] = s;
    }
  return r;
}

// Fills inv with the transposed cofactors, then divides by the determinant, so it also handles
// projections.
Matrix4 Matrix4::Inverse(const Matrix4& a) {
  const float* m = a.m;
  float inv[16];
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
           m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
            m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
           m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // Reuses the cofactors already in inv to expand along the first column.
  float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  Matrix4 r;
  // The limit is absolute: a uniform scale of 1e-7 has determinant 1e-21 and so yields the
  // identity.
  if (std::fabs(det) < 1e-20f) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
  float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
  float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  // A w of 1 needs no divide, and a w of 0 returns the undivided values.
  if (w != 0 && w != 1) return {x / w, y / w, z / w};
  return {x, y, z};
}

// Leaves out the translation and the divide, so it suits directions and offsets, not positions.
Vector3 Matrix4::MultiplyVector(const Vector3& v) const {
  return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
          m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

}  // namespace romp
