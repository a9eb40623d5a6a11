#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "physics/CollisionMesh.h"

namespace romp {

enum class ShapeType { Box, Sphere, Capsule, Mesh };

// A collider's shape with the object's scale already applied, placed relative to the frame of
// the physics object that carries it (the collider's own object, or its body's object).
struct ColliderShape {
  ShapeType type = ShapeType::Box;
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // box
  float radius = 0.5f;                    // sphere, capsule
  float height = 2;                       // capsule, end to end
  int axis = 1;                           // capsule: 0 x, 1 y, 2 z
  std::shared_ptr<const CollisionMesh> mesh;
  Vector3 meshScale = Vector3::One();
  Vector3 localPosition;
  Quaternion localRotation;
};

}  // namespace romp
