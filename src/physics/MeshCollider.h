#pragma once

#include <memory>

#include "physics/Collider.h"
#include "physics/CollisionMesh.h"

namespace romp {

// A triangle mesh for course pieces and other static or kinematic scenery. On a dynamic body
// the mesh takes no part in collisions (the world logs it once); use boxes, spheres and
// capsules for moving bodies.
class MeshCollider : public Collider {
 public:
  const std::shared_ptr<const CollisionMesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const CollisionMesh> mesh);

  ColliderShape Shape(const Vector3& lossyScale) const override;

 private:
  std::shared_ptr<const CollisionMesh> mesh_;
};

}  // namespace romp
