/*
 * Rectangle and 2D affine arithmetic for UI code: rectangles are worked out as opposite corners
 * and returned as corner plus size, while transforms are composed, built from offset, turn and
 * scale, and inverted.
 */
#include "present/ui/UiTypes.h"

#include <algorithm>
#include <cmath>

namespace romp {

UiRect UiRect::Intersection(const UiRect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
  // The clamps keep disjoint inputs from giving a negative size: x spans 0 to 2 and 5 to 6 give x0
  // = 5, x1 = 2 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiRect UiRect::Bounding(const Vector2* points, size_t count) {
  if (count == 0) return {};
  float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (size_t i = 1; i < count; ++i) {
    x0 = std::min(x0, points[i].x);
    y0 = std::min(y0, points[i].y);
    x1 = std::max(x1, points[i].x);
    y1 = std::max(y1, points[i].y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Affine2 Affine2::Multiply(const Affine2& m, const Affine2& n) {
  Affine2 r;
  r.a = m.a * n.a + m.c * n.b;
  r.b = m.b * n.a + m.d * n.b;
  r.c = m.a * n.c + m.c * n.d;
  r.d = m.b * n.c + m.d * n.d;
  // n acts first, so its offset goes through m's linear part before m's own offset is added.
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
  // Needs the inverted linear part set above: scale 2 with tx 6 gives a = 0.5 and tx = -3.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

}  // namespace romp
