/*
 * Holds a body's settings and routes its motion to the PhysicsWorld it is in. While world_ is set,
 * velocities, impulses and sleep calls go straight to the world; otherwise velocities live in the
 * fields here and sleep calls do nothing. Continuous forces and torques are only summed in the
 * pending fields, where they wait for a step. Property setters store their value, clamped where
 * needed, and report it to the world, while velocity writes first pass through the constraint
 * filter.
 */
#include "physics/Rigidbody.h"

#include <algorithm>
#include <cassert>

#include "engine/GameObject.h"
#include "physics/PhysicsWorld.h"

namespace romp {

namespace {
// Zeroes the world axes the constraints lock.
Vector3 Unfrozen(Vector3 v, RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                 RigidbodyConstraints z) {
  if (HasAny(c, x)) v.x = 0;
  if (HasAny(c, y)) v.y = 0;
  if (HasAny(c, z)) v.z = 0;
  return v;
}
Vector3 FreeLinear(const Vector3& v, RigidbodyConstraints c) {
  return Unfrozen(v, c, RigidbodyConstraints::FreezePositionX,
                  RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
}
Vector3 FreeAngular(const Vector3& v, RigidbodyConstraints c) {
  return Unfrozen(v, c, RigidbodyConstraints::FreezeRotationX,
                  RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
}
}  // namespace

Rigidbody::~Rigidbody() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(app()).AddBody(*this); }

void Rigidbody::OnDisable() {
  if (world_) world_->RemoveBody(*this);
}

void Rigidbody::PropertiesChanged() {
  if (world_) world_->BodyChanged(*this, false);
}

void Rigidbody::SetMass(float mass) {
  assert(mass > 0 && "Rigidbody mass must be positive; make the body kinematic to pin it");
  // The floor matters where assert is compiled out: impulses divide by mass_, so it must never be
  // zero or negative.
  mass_ = std::max(mass, 1e-7f);
  PropertiesChanged();
}

void Rigidbody::SetDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  PropertiesChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  PropertiesChanged();
}

void Rigidbody::SetUseGravity(bool on) {
  if (useGravity_ == on) return;
  useGravity_ = on;
  PropertiesChanged();
}

void Rigidbody::SetIsKinematic(bool on) {
  // Setting the same value again must return here, because the lines below wipe velocities and
  // waiting forces.
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  velocity_ = angularVelocity_ = Vector3::Zero();
  pendingForce_ = pendingTorque_ = pendingAngularAcceleration_ = Vector3::Zero();
  if (world_) world_->BodyChanged(*this, true);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  constraints_ = c;
  // constraints_ is already the new set, so writing the velocity back through the setters strips
  // the newly locked axes: (3, 2, 0) with FreezePositionX becomes (0, 2, 0).
  if (world_) {
    SetVelocity(velocity());
    SetAngularVelocity(angularVelocity());
  }
  PropertiesChanged();
}

bool Rigidbody::freezeRotation() const {
  // True only when all three rotation axes are locked; one or two give false.
  return (constraints_ & RigidbodyConstraints::FreezeRotation) ==
         RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::SetFreezeRotation(bool on) {
  // Position locks survive both branches, since only the rotation bits are added or masked out.
  SetConstraints(on ? constraints_ | RigidbodyConstraints::FreezeRotation
                    : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  detection_ = mode;
  PropertiesChanged();
}

void Rigidbody::SetSleepThreshold(float t) {
  sleepThreshold_ = std::max(t, 0.0f);
  PropertiesChanged();
}

Vector3 Rigidbody::velocity() const { return world_ ? world_->BodyVelocity(*this) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (isKinematic_) return;
  Vector3 free = FreeLinear(v, constraints_);
  if (world_) {
    world_->SetBodyVelocity(*this, free);
  } else {
    velocity_ = free;
  }
}

Vector3 Rigidbody::angularVelocity() const {
  return world_ ? world_->BodyAngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (isKinematic_) return;
  Vector3 free = FreeAngular(w, constraints_);
  if (world_) {
    world_->SetBodyAngularVelocity(*this, free);
  } else {
    angularVelocity_ = free;
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  // Pushing at the body's own position makes the arm zero, so no torque arises.
  AddForceAtPosition(force, position(), mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
  AddForce(rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                                   ForceMode mode) {
  if (isKinematic_) return;
  Vector3 arm = worldPoint - position();
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      pendingTorque_ += Vector3::Cross(arm, force);
      break;
    case ForceMode::Acceleration:
      // Scaling by mass cancels the later division by it: 5 on a mass of 2 waits as a force of 10
      // and gives an acceleration of 5 again.
      pendingForce_ += force * mass_;
      pendingTorque_ += Vector3::Cross(arm, force * mass_);
      break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: {
      // Both modes become an impulse: a velocity change of 3 on a mass of 2 is an impulse of 6.
      Vector3 impulse = mode == ForceMode::Impulse ? force : force * mass_;
      if (world_) {
        world_->ApplyImpulse(*this, impulse, worldPoint);
      } else {
        velocity_ += FreeLinear(impulse / mass_, constraints_);
      }
      break;
    }
  }
  // Pending forces only sit in fields, so a sleeping body has to be woken for them.
  if (world_ && (mode == ForceMode::Force || mode == ForceMode::Acceleration)) WakeUp();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      pendingTorque_ += torque;
      break;
    case ForceMode::Acceleration:
      // Kept apart from pendingTorque_, because turning it into a torque takes the inertia, which
      // this class does not hold.
      pendingAngularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      if (world_) {
        world_->ApplyTorqueImpulse(*this, torque);
      } else {
        angularVelocity_ += FreeAngular(torque / mass_, constraints_);
      }
      return;
    case ForceMode::VelocityChange:
      // Going through the setter applies the rotation locks.
      SetAngularVelocity(angularVelocity() + torque);
      return;
  }
  if (world_) WakeUp();
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::MovePosition(const Vector3& p) { transform().SetPosition(p); }
void Rigidbody::MoveRotation(const Quaternion& q) { transform().SetRotation(q); }

bool Rigidbody::IsSleeping() const { return world_ ? world_->BodySleeping(*this) : false; }

void Rigidbody::Sleep() {
  if (world_) world_->SetBodySleeping(*this, true);
}

void Rigidbody::WakeUp() {
  if (world_) world_->SetBodySleeping(*this, false);
}

}  // namespace romp
