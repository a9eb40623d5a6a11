#include "present/ui/UiTypes.h"

#include <cmath>

namespace romp {

Affine2 Affine2::Multiply(const Affine2& m, const Affine2& n) {
  Affine2 r;
  r.a = m.a * n.a + m.c * n.b;
  r.b = m.b * n.a + m.d * n.b;
  r.c = m.a * n.c + m.c * n.d;
  r.d = m.b * n.c + m.d * n.d;
  r.tx = m.a * n.tx + m.c * n.ty + m.tx;
  r.ty = m.b * n.tx + m.d * n.ty + m.ty;
  return r;
}

Affine2 Affine2::TRS(Vector2 t, float zDegrees, Vector2 s) {
  float rad = zDegrees * 3.14159265358979f / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  // Positive z turns counter-clockwise on screen, as UI rotations do.
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

Affine2 Affine2::Inverse(bool* ok) const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) {
    if (ok) *ok = false;
    return {};
  }
  if (ok) *ok = true;
  Affine2 r;
  r.a = d / det;
  r.b = -b / det;
  r.c = -c / det;
  r.d = a / det;
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

}  // namespace romp
