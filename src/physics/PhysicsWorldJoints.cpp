// The joint half of PhysicsWorld: joints are rebuilt around their bodies' native objects.
#include <algorithm>
#include <cassert>

#include "engine/App.h"
#include "physics/HingeJoint.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace romp {

namespace {
// Limits and motor can change on a live native joint, so a difference here leads SyncJoint only to
// UpdateNativeJoint.
bool SameSettings(const JointProxy& a, const JointProxy& b) {
  return a.useLimits == b.useLimits && a.limits.min == b.limits.min &&
         a.limits.max == b.limits.max && a.useMotor == b.useMotor &&
         a.motor.targetVelocity == b.motor.targetVelocity && a.motor.force == b.motor.force;
}
// A difference in pivots, bases or the collision flag makes SyncJoint destroy the native joint and
// create it anew.
bool SameFrames(const JointProxy& a, const JointProxy& b) {
  return a.pivotA == b.pivotA && a.pivotB == b.pivotB && a.basisA == b.basisA &&
         a.basisB == b.basisB && a.enableCollision == b.enableCollision;
}
}  // namespace

void PhysicsWorld::AddJoint(HingeJoint& j) {
  if (j.world_ == this) return;
  assert(!j.world_ && "a joint belongs to one world");
  // Only the record is made here; SyncJoint creates the native joint once the bodies are ready.
  // The proxy sits behind a unique_ptr, so j.proxy_ stays valid when joints_ grows.
  auto p = std::make_unique<JointProxy>();
  p->joint = &j;
  j.world_ = this;
  j.proxy_ = p.get();
  joints_.push_back(std::move(p));
}

void PhysicsWorld::RemoveJoint(HingeJoint& j) {
  if (j.world_ != this) return;
  auto it =
      std::find_if(joints_.begin(), joints_.end(), [&](const auto& p) { return p->joint == &j; });
  if (it != joints_.end()) {
    // The native joint goes first, because erasing the entry frees the proxy that refers to it.
    if ((*it)->native) DestroyNativeJoint(**it);
    joints_.erase(it);
  }
  j.world_ = nullptr;
  j.proxy_ = nullptr;
}

float PhysicsWorld::JointAngle(const HingeJoint& j) const {
  // Reads 0 while no native joint exists, as between AddJoint and the next sync.
  if (j.world_ != this || !j.proxy_ || !j.proxy_->native) return 0;
  return NativeJointAngle(*j.proxy_);
}

void PhysicsWorld::DestroyNativeOf(PhysicsProxy& p) {
  // A joint must never outlive the native bodies it holds; the next step builds it again.
  for (auto& j : joints_)
    if (j->native && (j->builtOn[0] == p.native || j->builtOn[1] == p.native))
      DestroyNativeJoint(*j);
  DestroyNative(p);
}

void PhysicsWorld::SyncJoints() {
  for (auto& j : joints_) SyncJoint(*j);
}

void PhysicsWorld::SyncJoint(JointProxy& jp) {
  HingeJoint& joint = *jp.joint;
  Rigidbody* own = joint.gameObject().GetComponent<Rigidbody>();
  PhysicsProxy* a = own ? BodyProxy(*own) : nullptr;
  Rigidbody* other = joint.connectedBody.Get();
  PhysicsProxy* b = other ? BodyProxy(*other) : nullptr;
  // An unset connectedBody hinges the body to the world, whereas a destroyed one makes the joint
  // let go.
  bool ready = a && a->native && !joint.connectedBody.IsDestroyed() && other != own &&
               (!other || (b && b->native));
  if (!ready) {
    if (jp.native) DestroyNativeJoint(jp);
    // Logged once per joint, and only for a missing or self-connected body; a body without a
    // native object just waits for a later sync.
    if (!joint.warned_ && (!own || other == own)) {
      joint.warned_ = true;
      app_->log().Error("HingeJoint on '" + joint.gameObject().name() + "' " +
                        (own ? "is connected to its own body; connect another Rigidbody"
                             : "needs a Rigidbody on its object") +
                        "; it holds nothing");
    }
    return;
  }
  JointProxy wanted = jp;
  joint.Describe(wanted, other);
  bool rebind =
      jp.native && (jp.builtOn[0] != a->native || jp.builtOn[1] != (b ? b->native : nullptr) ||
                    !SameFrames(jp, wanted));
  if (rebind) DestroyNativeJoint(jp);
  bool changed = !SameSettings(jp, wanted);
  // wanted was copied from jp before any destroy, so its native pointer may be stale. The current
  // one is kept across the assignment, and null then means create.
  void* native = jp.native;
  jp = wanted;
  jp.native = native;
  if (!jp.native) {
    jp.builtOn[0] = a->native;
    jp.builtOn[1] = b ? b->native : nullptr;
    CreateNativeJoint(jp, *a, b);
  } else if (changed) {
    UpdateNativeJoint(jp);
  }
}

}  // namespace romp
