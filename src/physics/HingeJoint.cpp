/*
 * Registers a hinge with the physics world and describes it to the backend as one frame in each
 * body. Describe measures the rest pose once and reuses it on later calls, so the zero of the
 * angle survives rebuilds. Velocity reads 0 while no native constraint exists.
 */
#include "physics/HingeJoint.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/math/Mathf.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace romp {

HingeJoint::~HingeJoint() {
  // Normally OnDisable has already left the world; this covers a world torn down first.
  if (world_) world_->RemoveJoint(*this);
}

void HingeJoint::OnEnable() { PhysicsWorld::Of(app()).AddJoint(*this); }

void HingeJoint::OnDisable() {
  if (world_) world_->RemoveJoint(*this);
}

float HingeJoint::angle() const { return world_ ? world_->JointAngle(*this) : 0.0f; }

bool HingeJoint::isHolding() const { return proxy_ && proxy_->native; }

float HingeJoint::velocity() const {
  if (!isHolding()) return 0;
  const Rigidbody* body = gameObject().GetComponent<Rigidbody>();
  Vector3 w = body->angularVelocity();
  // Removing the other body's spin makes a door that turns along with its frame read 0.
  if (const Rigidbody* other = connectedBody.Get()) w = w - other->angularVelocity();
  Vector3 worldAxis = (transform().rotation() * axis).Normalized();
  return Vector3::Dot(w, worldAxis) * Mathf::kRad2Deg;
}

Vector3 HingeJoint::worldAnchor() const { return transform().TransformPoint(anchor); }

void HingeJoint::Describe(JointProxy& p, Rigidbody* connected) {
  const Transform& self = transform();
  Vector3 otherPos;
  Quaternion otherRot;
  if (connected) {
    otherPos = connected->transform().position();
    otherRot = connected->transform().rotation();
  }
  // The rest pose is taken again only when the connected body differs from the one it was measured
  // against; otherwise each call would move the zero angle to the current pose.
  if (!hasRest_ || restFor_ != connected) {
    Quaternion inverseOther = Quaternion::Inverse(otherRot);
    restPosition_ = inverseOther * (self.position() - otherPos);
    restRotation_ = (inverseOther * self.rotation()).Normalized();
    restFor_ = connected;
    hasRest_ = true;
  }
  // The body's native frame is its object's pose without scale; the anchor scales with it.
  p.pivotA = Vector3::Scale(anchor, self.lossyScale());
  // A zero axis has no direction to normalize, so the x axis stands in.
  Vector3 a = axis.SqrMagnitude() > 0 ? axis.Normalized() : Vector3::Right();
  p.basisA = Quaternion::FromToRotation(Vector3::Forward(), a);
  p.pivotB = restPosition_ + restRotation_ * p.pivotA;
  p.basisB = (restRotation_ * p.basisA).Normalized();
  p.useLimits = useLimits;
  // Limits entered as min 90 and max -200 come out as -180 to 90.
  p.limits = {std::clamp(std::min(limits.min, limits.max), -180.0f, 180.0f),
              std::clamp(std::max(limits.min, limits.max), -180.0f, 180.0f)};
  p.useMotor = useMotor;
  p.motor = {motor.targetVelocity, std::max(0.0f, motor.force)};
  p.enableCollision = enableCollision;
}

}  // namespace romp
