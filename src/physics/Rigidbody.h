#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace romp {

class PhysicsWorld;
struct PhysicsProxy;

enum class ForceMode {
  Force,           // continuous, uses mass: accumulates, acts at the next step (dv = F*dt/m)
  Acceleration,    // continuous, ignores mass (dv = a*dt at the next step)
  Impulse,         // at once, uses mass (dv = J/m)
  VelocityChange,  // at once, ignores mass (dv = value)
};

// Axes locked in world space; combine with |.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) &
                                           static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints bits) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(bits)) != 0;
}

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode {
  Discrete,
  Continuous,
  ContinuousDynamic,
  ContinuousSpeculative
};

// A simulated body. Its colliders are the enabled colliders on its object and on children that
// have no nearer Rigidbody. The transform is the truth between steps: moving it (teleport,
// parent moved, animation) moves the body at the next step; after each step a dynamic body
// writes its pose back. The centre of mass is the object's origin.
class Rigidbody : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  // May be switched at any time. Becoming kinematic stops the body where it is; becoming
  // dynamic again starts it from rest.
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool on);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  bool freezeRotation() const;
  void SetFreezeRotation(bool on);
  // Kept for the presentation layer, which may blend the drawn pose between previousPosition()
  // and the current one; transforms always hold the exact step pose.
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation i) { interpolation_ = i; }
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  // Velocity reads and writes act at once. Writes to a kinematic body are ignored (it moves
  // by its transform); frozen axes stay zero.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& w);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

  // The body's pose (the transform's world pose between steps).
  Vector3 position() const;
  Quaternion rotation() const;
  // Moves the body through its transform; a kinematic body sweeps there in the next step and
  // pushes what is in its way.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);
  // Pose before the last step, for drawing with interpolation.
  Vector3 previousPosition() const { return previousPosition_; }
  Quaternion previousRotation() const { return previousRotation_; }

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();
  // Below this kinetic energy per unit mass a body may fall asleep.
  float sleepThreshold() const { return sleepThreshold_; }
  void SetSleepThreshold(float t);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void PropertiesChanged();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;
  float sleepThreshold_ = 0.005f;

  // Used while the body is outside a world; inside, the world holds the truth.
  Vector3 velocity_;
  Vector3 angularVelocity_;
  // Continuous forces waiting for the next step.
  Vector3 pendingForce_;
  Vector3 pendingTorque_;
  Vector3 pendingAngularAcceleration_;
  Vector3 previousPosition_;
  Quaternion previousRotation_;

  PhysicsWorld* world_ = nullptr;
  PhysicsProxy* proxy_ = nullptr;
};

}  // namespace romp
