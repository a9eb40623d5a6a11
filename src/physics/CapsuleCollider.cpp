/*
 * Computes a capsule's scaled radius, height and centre from its local fields, and reports each
 * edit so the world can rebuild.
 */
#include "physics/CapsuleCollider.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace romp {

void CapsuleCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
  assert(axis >= 0 && axis <= 2 && "CapsuleCollider direction is 0 (x), 1 (y) or 2 (z)");
  // With asserts compiled out, axis 5 is stored as 2, so indexing by it stays inside the vector.
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

ColliderShape CapsuleCollider::Shape(const Vector3& lossyScale) const {
  ColliderShape s;
  s.type = ShapeType::Capsule;
  s.axis = direction_;
  Vector3 a{std::abs(lossyScale.x), std::abs(lossyScale.y), std::abs(lossyScale.z)};
  float radial = 0;
  for (int i = 0; i < 3; ++i)
    if (i != direction_) radial = std::max(radial, a[i]);
  s.radius = std::abs(radius_) * radial;
  // With direction 1, radius 0.5, height 2 and scale (2, 3, 1), the radius is 1 and the height 6.
  s.height = std::max(std::abs(height_) * a[direction_], 2 * s.radius);
  s.localPosition = Vector3::Scale(center_, lossyScale);
  return s;
}

}  // namespace romp
