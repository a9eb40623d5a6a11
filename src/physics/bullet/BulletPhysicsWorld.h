/*
 * Declares the Bullet implementation of the PhysicsWorld interface. The overrides take the base
 * class's proxies for bodies and joints and create, update, query and destroy the native object
 * behind each one. Poses, velocities, impulses and forces cross this boundary as the engine's own
 * Vector3 and Quaternion, so code that includes the header needs no Bullet headers.
 */
#pragma once

#include <memory>

#include "physics/PhysicsWorld.h"

namespace romp {

// The world on Bullet. Bullet's types stay inside the .cpp of this folder.
class BulletPhysicsWorld : public PhysicsWorld {
 public:
  explicit BulletPhysicsWorld(App& app);
  // Has to be defined where Impl is a complete type, because destroying impl_ deletes an Impl.
  ~BulletPhysicsWorld() override;
  PhysicsBackend backend() const override { return PhysicsBackend::Bullet; }

  struct Impl;

 protected:
  void CreateNative(PhysicsProxy& p) override;
  void DestroyNative(PhysicsProxy& p) override;
  void SetNativePose(PhysicsProxy& p, const Vector3& position, const Quaternion& rotation) override;
  void GetNativePose(const PhysicsProxy& p, Vector3& position, Quaternion& rotation) const override;
  void UpdateNativeBody(PhysicsProxy& p) override;
  Vector3 NativeVelocity(const PhysicsProxy& p) const override;
  void SetNativeVelocity(PhysicsProxy& p, const Vector3& v) override;
  Vector3 NativeAngularVelocity(const PhysicsProxy& p) const override;
  void SetNativeAngularVelocity(PhysicsProxy& p, const Vector3& w) override;
  void ApplyNativeImpulse(PhysicsProxy& p, const Vector3& impulse,
                          const Vector3& relativePoint) override;
  void ApplyNativeTorqueImpulse(PhysicsProxy& p, const Vector3& impulse) override;
  void ApplyNativeForce(PhysicsProxy& p, const Vector3& force, const Vector3& torque) override;
  bool NativeSleeping(const PhysicsProxy& p) const override;
  void SetNativeSleeping(PhysicsProxy& p, bool sleeping) override;
  void StepNative(float seconds) override;
  void CollectContacts(std::vector<RawContact>& out) override;
  void RaycastNative(const Vector3& from, const Vector3& to, bool nearestOnly,
                     const RayVisitor& visit) override;
  // body is a reference and must exist, while connected is a pointer, which leaves room for a
  // joint without a second body.
  void CreateNativeJoint(JointProxy& j, PhysicsProxy& body, PhysicsProxy* connected) override;
  void DestroyNativeJoint(JointProxy& j) override;
  void UpdateNativeJoint(JointProxy& j) override;
  float NativeJointAngle(const JointProxy& j) const override;

 private:
  // Held through a pointer so that the forward declaration of Impl is enough here.
  std::unique_ptr<Impl> impl_;
};

}  // namespace romp
