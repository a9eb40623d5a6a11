#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "physics/ColliderShape.h"

namespace romp {

class Collider;
class Rigidbody;
class Transform;

// One object of the physics backend: a body with its solid colliders, one static collider, or
// one trigger (triggers are always their own object, also on a body, so they never add mass).
// Owned by the PhysicsWorld; backends hang their native object on `native`.
struct PhysicsProxy {
  enum class Kind { Body, Static, Trigger };

  struct Part {
    Collider* collider = nullptr;
    ColliderShape shape;  // relative to the proxy's frame
    // Pose of the collider's object relative to the frame, and its world scale, when the shape
    // was built: a change means rebuilding.
    Vector3 relativePosition;
    Quaternion relativeRotation;
    Vector3 scale;
  };

  Kind kind = Kind::Static;
  uint32_t id = 0;
  Rigidbody* body = nullptr;       // Kind::Body
  std::vector<Collider*> members;  // Body: its solid colliders; otherwise the one collider
  std::vector<Part> parts;         // what the native object was built from
  Transform* frame = nullptr;      // transform whose world pose is the proxy's pose
  Vector3 syncedPosition;          // frame pose the native object was last given or gave
  Quaternion syncedRotation;
  Vector3 syncedScale = Vector3::One();
  Vector3 stepStartVelocity;
  bool nativeDirty = true;  // shapes or kind changed: rebuild before the next use
  bool builtKinematic = false;
  bool moved = true;  // pose changed since the last step (or new)
  size_t index = 0;   // in the world's proxy list
  void* native = nullptr;

  bool isDynamicBody() const;
  bool isKinematicBody() const;
  // The body the proxy moves with (a trigger's attached body too), or null.
  Rigidbody* attachedBody() const;
  Collider* ColliderOfPart(int part) const {
    return part >= 0 && static_cast<size_t>(part) < parts.size() ? parts[part].collider : nullptr;
  }
};

}  // namespace romp
