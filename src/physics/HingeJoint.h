#pragma once

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "physics/JointProxy.h"

namespace romp {

class PhysicsWorld;
class Rigidbody;

// Holds the Rigidbody on its object to `connectedBody` (or to the world when there is none)
// so that it only turns about one axis through one point: a door, a lid, a swing, a wheel.
// `anchor` and `axis` are in the object's local space. Angles count from the pose the bodies
// were in when the joint first took hold, positive as Quaternion::AngleAxis turns about the
// axis. Fields are read at every fixed step; the joint takes hold at the first step where
// both bodies are in the world and lets go while either is missing.
class HingeJoint : public Component {
 public:
  ~HingeJoint() override;

  ObjectRef<Rigidbody> connectedBody;
  Vector3 anchor;
  Vector3 axis = Vector3::Right();
  bool useLimits = false;
  JointLimits limits;
  bool useMotor = false;
  JointMotor motor;
  bool enableCollision = false;  // whether the two bodies still collide with each other

  // Current turn about the axis in degrees (−180 … 180), and its speed in degrees per second;
  // 0 while the joint does not hold.
  float angle() const;
  float velocity() const;
  // Whether the joint held the bodies in the last step.
  bool isHolding() const;
  // The anchor in world space.
  Vector3 worldAnchor() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // Fills the proxy's frames and settings from the fields; `connected` is null for the world.
  void Describe(JointProxy& p, Rigidbody* connected);

  PhysicsWorld* world_ = nullptr;
  JointProxy* proxy_ = nullptr;
  // The pose of this body in the connected body's frame (or the world) when the joint took
  // hold: the zero of the angle, kept across rebuilds of either body.
  bool hasRest_ = false;
  const Rigidbody* restFor_ = nullptr;
  Vector3 restPosition_;
  Quaternion restRotation_;
  bool warned_ = false;
};

}  // namespace romp
