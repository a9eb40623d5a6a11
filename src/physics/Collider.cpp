#include "physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace romp {

namespace {
float SegmentDistance(const Vector3& p, const Vector3& a, const Vector3& b) {
  Vector3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  float t = len2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).Magnitude();
}
}  // namespace

Collider::~Collider() {
  // Normally OnDisable has already left the world; this covers a world torn down first.
  if (world_) world_->RemoveCollider(*this, false);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (world_) world_->ColliderChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return world_ ? body_ : nullptr; }

void Collider::ShapeChanged() {
  if (world_) world_->ShapeChanged(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(app()).AddCollider(*this); }

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(*this);
}

bool Collider::ContainsPoint(const Vector3& worldPoint) const {
  const Transform& t = transform();
  ColliderShape s = Shape(t.lossyScale());
  // The shape is expressed in the object's rotated, unscaled frame.
  Vector3 p = Quaternion::Inverse(t.rotation()) * (worldPoint - t.position());
  p = Quaternion::Inverse(s.localRotation) * (p - s.localPosition);
  switch (s.type) {
    case ShapeType::Box:
      return std::abs(p.x) < s.halfExtents.x && std::abs(p.y) < s.halfExtents.y &&
             std::abs(p.z) < s.halfExtents.z;
    case ShapeType::Sphere:
      return p.SqrMagnitude() < s.radius * s.radius;
    case ShapeType::Capsule: {
      float half = std::max(0.0f, s.height * 0.5f - s.radius);
      Vector3 axis;
      axis[s.axis] = half;
      return SegmentDistance(p, -axis, axis) < s.radius;
    }
    case ShapeType::Mesh:
      return false;  // back faces are not hit, which serves the same purpose
  }
  return false;
}

}  // namespace romp
