#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace romp {

// Triangles for a MeshCollider, in the object's local space. Front faces are wound clockwise
// seen from outside (the left-handed convention the renderer uses too); rays do not hit back
// faces, so a ray that starts inside a closed mesh passes out of it. Share one mesh between
// many colliders through a shared_ptr: the physics side builds its search tree once per mesh.
struct CollisionMesh {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  size_t triangleCount() const { return indices.size() / 3; }
};

}  // namespace romp
