/*
 * Keeps a small heap record of pose and velocities for each physics proxy, so that values written
 * to a body can be read back although nothing is simulated. CreateNative must run for a proxy
 * before the other calls, which reach the record through N.
 */
#include "physics/null/NullPhysicsWorld.h"

#include "physics/Rigidbody.h"

namespace romp {

// Runs here because once this destructor ends, virtual calls no longer reach this class's
// DestroyNative.
NullPhysicsWorld::~NullPhysicsWorld() { DestroyAllNatives(); }

void NullPhysicsWorld::CreateNative(PhysicsProxy& p) {
  auto* n = new Native;
  n->position = p.syncedPosition;
  n->rotation = p.syncedRotation;
  p.native = n;
}

void NullPhysicsWorld::DestroyNative(PhysicsProxy& p) {
  delete static_cast<Native*>(p.native);
  // Cleared so that a repeated call deletes null, which does nothing.
  p.native = nullptr;
}

void NullPhysicsWorld::SetNativePose(PhysicsProxy& p, const Vector3& position,
                                     const Quaternion& rotation) {
  N(p).position = position;
  N(p).rotation = rotation;
}

void NullPhysicsWorld::GetNativePose(const PhysicsProxy& p, Vector3& position,
                                     Quaternion& rotation) const {
  position = N(p).position;
  rotation = N(p).rotation;
}

Vector3 NullPhysicsWorld::NativeVelocity(const PhysicsProxy& p) const { return N(p).velocity; }
void NullPhysicsWorld::SetNativeVelocity(PhysicsProxy& p, const Vector3& v) { N(p).velocity = v; }
Vector3 NullPhysicsWorld::NativeAngularVelocity(const PhysicsProxy& p) const {
  return N(p).angularVelocity;
}
void NullPhysicsWorld::SetNativeAngularVelocity(PhysicsProxy& p, const Vector3& w) {
  N(p).angularVelocity = w;
}
void NullPhysicsWorld::ApplyNativeImpulse(PhysicsProxy& p, const Vector3& impulse, const Vector3&) {
  // Velocity changes by impulse over mass: an impulse of 10 on a mass of 2 adds 5. The point of
  // application is ignored, so no spin results.
  N(p).velocity += impulse / p.body->mass();
}

}  // namespace romp
