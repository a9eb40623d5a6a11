#pragma once

#include "engine/math/Vector3.h"

namespace romp {

class Collider;
class Rigidbody;
class Transform;

// A ray with a unit direction.
struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The result of a ray cast.
struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

}  // namespace romp
