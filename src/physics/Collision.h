#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector3.h"

namespace romp {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point of a contact, seen from the receiving side.
struct ContactPoint {
  Vector3 point;         // world point, midway between the two surfaces
  Vector3 normal;        // unit, from the other collider towards this one
  float separation = 0;  // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a contact handler receives: everything is about the other side, except the points,
// which name both colliders. Valid only for the duration of the call.
struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // its body, or null for a static collider
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // Velocity of the other side minus that of this side at the start of the step, so a body
  // landing on the floor sees an upward value.
  Vector3 relativeVelocity;
  // Total impulse the solver applied this step, pushing this side away from the other.
  Vector3 impulse;
  // In the order the solver keeps them; empty on exit.
  std::vector<ContactPoint> contacts;

  size_t contactCount() const { return contacts.size(); }
  const ContactPoint& GetContact(size_t index) const { return contacts.at(index); }
};

}  // namespace romp
