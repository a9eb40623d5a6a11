#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "physics/ColliderShape.h"

namespace romp {

class PhysicsWorld;
class Rigidbody;
struct PhysicsProxy;

// Base of the collider components. A collider belongs to the nearest enabled Rigidbody on its
// object or above it; without one it is static (it still follows its transform, see
// PhysicsWorld). It joins the app's world on OnEnable and leaves it on OnDisable, sending the
// exits of every contact and trigger pair it was in.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // Stable order of colliders within one world; 0 until the collider first joins it.
  uint32_t colliderId() const { return id_; }

  // The shape in the object's local frame, scaled by the given world scale.
  virtual ColliderShape Shape(const Vector3& lossyScale) const = 0;
  // True when the world point lies inside the shape (rays that start inside skip it).
  bool ContainsPoint(const Vector3& worldPoint) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  // Subclasses call this when a field that changes the shape was set.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  bool isTrigger_ = false;
  uint32_t id_ = 0;
  PhysicsWorld* world_ = nullptr;  // set while registered
  PhysicsProxy* proxy_ = nullptr;  // the physics object that carries this collider
  Rigidbody* body_ = nullptr;      // attached body, also for triggers
  uint64_t chainSignature_ = 0;    // ancestors when membership was last decided
};

}  // namespace romp
