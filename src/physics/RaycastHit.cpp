/*
 * Derives a hit's body and transform from its collider, giving null when it has no collider.
 */
#include "physics/RaycastHit.h"

#include "physics/Collider.h"

namespace romp {

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace romp
