/*
 * Shares a triangle mesh by pointer and passes the scale beside it, so the vertices stay
 * untouched.
 */
#include "physics/MeshCollider.h"

namespace romp {

void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
  mesh_ = std::move(mesh);
  ShapeChanged();
}

ColliderShape MeshCollider::Shape(const Vector3& lossyScale) const {
  ColliderShape s;
  s.type = ShapeType::Mesh;
  s.mesh = mesh_;
  s.meshScale = lossyScale;
  return s;
}

}  // namespace romp
