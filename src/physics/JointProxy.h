#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace romp {

class HingeJoint;

// The turning range of a hinge, in degrees from the pose the joint was made in
// (each within −180 … 180).
struct JointLimits {
  float min = 0;
  float max = 0;
};

// Drives a hinge towards a turning speed (degrees per second) with at most `force` (N·m).
struct JointMotor {
  float targetVelocity = 0;
  float force = 0;
};

// What the backend builds a hinge from: a frame in each body (origin at the anchor, z along the
// axis; the second frame is in world space when the joint holds on to the world) and the
// settings. Owned by the PhysicsWorld; backends hang their native constraint on `native`.
struct JointProxy {
  HingeJoint* joint = nullptr;
  Vector3 pivotA, pivotB;
  Quaternion basisA, basisB;
  bool useLimits = false;
  JointLimits limits;
  bool useMotor = false;
  JointMotor motor;
  bool enableCollision = false;
  const void* builtOn[2] = {nullptr, nullptr};  // the natives of the two bodies
  void* native = nullptr;
};

}  // namespace romp
