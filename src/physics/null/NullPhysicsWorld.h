/*
 * Declares a physics backend that stores body state but runs no simulation. Setters write into a
 * Native record hung on the proxy and getters read it back, while stepping, contacts, rays and
 * joints are empty overrides. Code written against PhysicsWorld can therefore run unchanged and
 * simply sees no events.
 */
#pragma once

#include "physics/PhysicsWorld.h"

namespace romp {

// A world that simulates nothing: bodies keep the velocities they are given but do not move,
// nothing touches, rays hit nothing. For scenes without physics and headless tools.
class NullPhysicsWorld : public PhysicsWorld {
 public:
  explicit NullPhysicsWorld(App& app) : PhysicsWorld(app) {}
  ~NullPhysicsWorld() override;
  PhysicsBackend backend() const override { return PhysicsBackend::Null; }

 protected:
  // One record per body, allocated in CreateNative and freed in DestroyNative; the proxy's native
  // pointer is what refers to it.
  struct Native {
    Vector3 position, velocity, angularVelocity;
    Quaternion rotation;
  };
  void CreateNative(PhysicsProxy& p) override;
  void DestroyNative(PhysicsProxy& p) override;
  void SetNativePose(PhysicsProxy& p, const Vector3& position, const Quaternion& rotation) override;
  void GetNativePose(const PhysicsProxy& p, Vector3& position, Quaternion& rotation) const override;
  void UpdateNativeBody(PhysicsProxy&) override {}
  Vector3 NativeVelocity(const PhysicsProxy& p) const override;
  void SetNativeVelocity(PhysicsProxy& p, const Vector3& v) override;
  Vector3 NativeAngularVelocity(const PhysicsProxy& p) const override;
  void SetNativeAngularVelocity(PhysicsProxy& p, const Vector3& w) override;
  void ApplyNativeImpulse(PhysicsProxy& p, const Vector3& impulse,
                          const Vector3& relativePoint) override;
  // Torque impulses and forces are dropped, unlike linear impulses, which do change the stored
  // velocity.
  void ApplyNativeTorqueImpulse(PhysicsProxy&, const Vector3&) override {}
  void ApplyNativeForce(PhysicsProxy&, const Vector3&, const Vector3&) override {}
  // Bodies always report being awake, even after SetNativeSleeping.
  bool NativeSleeping(const PhysicsProxy&) const override { return false; }
  void SetNativeSleeping(PhysicsProxy&, bool) override {}
  void StepNative(float) override {}
  void CollectContacts(std::vector<RawContact>&) override {}
  // The visitor is never called, which a caller sees as a ray with no hits.
  void RaycastNative(const Vector3&, const Vector3&, bool, const RayVisitor&) override {}
  // Joints hold nothing here: nothing moves anyway.
  void CreateNativeJoint(JointProxy&, PhysicsProxy&, PhysicsProxy*) override {}
  void DestroyNativeJoint(JointProxy& j) override { j.native = nullptr; }
  void UpdateNativeJoint(JointProxy&) override {}
  float NativeJointAngle(const JointProxy&) const override { return 0; }

 private:
  // Dereferences without a check, so it may be used only between CreateNative and DestroyNative.
  static Native& N(PhysicsProxy& p) { return *static_cast<Native*>(p.native); }
  static const Native& N(const PhysicsProxy& p) { return *static_cast<const Native*>(p.native); }
};

}  // namespace romp
