/*
 * Tells what kind of body a proxy stands for; a trigger finds its body through its one member, a
 * static collider gives null.
 */
#include "physics/PhysicsProxy.h"

#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace romp {

bool PhysicsProxy::isDynamicBody() const { return kind == Kind::Body && !body->isKinematic(); }
bool PhysicsProxy::isKinematicBody() const { return kind == Kind::Body && body->isKinematic(); }

Rigidbody* PhysicsProxy::attachedBody() const {
  if (kind == Kind::Body) return body;
  return members.empty() ? nullptr : members.front()->attachedRigidbody();
}

}  // namespace romp
