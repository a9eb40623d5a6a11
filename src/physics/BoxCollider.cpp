/*
 * Turns a box's local centre and full size into a scaled shape, and reports each edit to the
 * world.
 */
#include "physics/BoxCollider.h"

#include <cmath>

namespace romp {

void BoxCollider::SetCenter(const Vector3& c) {
  center_ = c;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
  size_ = s;
  ShapeChanged();
}

ColliderShape BoxCollider::Shape(const Vector3& lossyScale) const {
  ColliderShape s;
  s.type = ShapeType::Box;
  Vector3 scaled = Vector3::Scale(size_, lossyScale);
  // Taken as positive halves, so size -2 under scale 3 gives half extent 3.
  s.halfExtents = {std::abs(scaled.x) * 0.5f, std::abs(scaled.y) * 0.5f, std::abs(scaled.z) * 0.5f};
  s.localPosition = Vector3::Scale(center_, lossyScale);
  return s;
}

}  // namespace romp
