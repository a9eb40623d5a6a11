#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace romp {

class Collider;
class Rigidbody;
class Transform;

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
