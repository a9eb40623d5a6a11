/*
 * Turns a centre and radius into a collider shape at the object's scale; both setters report
 * through ShapeChanged.
 */
#include "physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace romp {

void SphereCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

ColliderShape SphereCollider::Shape(const Vector3& lossyScale) const {
  ColliderShape s;
  s.type = ShapeType::Sphere;
  // Scale (1, -3, 2) gives 3, so radius 0.5 becomes 1.5; mirroring cannot make it negative.
  float scale = std::max({std::abs(lossyScale.x), std::abs(lossyScale.y), std::abs(lossyScale.z)});
  s.radius = std::abs(radius_) * scale;
  s.localPosition = Vector3::Scale(center_, lossyScale);
  return s;
}

}  // namespace romp
