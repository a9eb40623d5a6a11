/*
 * Mirrors an app's colliders, bodies and joints into native physics objects through proxies, and
 * turns native contacts into handler calls. Joining, leaving or editing marks a proxy dirty, and
 * its native is rebuilt later, at the next step, ray query or velocity access. Each step pushes
 * transforms in, syncs joints, applies pending forces, runs the solver, writes dynamic poses back
 * and then dispatches events. Handlers may add or remove colliders during that dispatch, so events
 * are gathered first and pairs are looked up again by key. Subclasses supply the native calls and
 * destroy their natives before this base destructor runs.
 */
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/App.h"
#include "physics/Collider.h"
#include "physics/HingeJoint.h"
#include "physics/MeshCollider.h"
#include "physics/Rigidbody.h"
#include "physics/bullet/BulletPhysicsWorld.h"
#include "physics/null/NullPhysicsWorld.h"

namespace romp {

namespace {
constexpr float kLongestRay = 1e5f;  // the backend needs an end point

// Puts the lower id first, so (7, 3) and (3, 7) both give the key (3, 7). The pair records and the
// ignore rules depend on this.
std::pair<uint32_t, uint32_t> KeyOf(uint32_t a, uint32_t b) {
  return a < b ? std::pair(a, b) : std::pair(b, a);
}

bool SamePose(const Vector3& p, const Quaternion& q, const Vector3& sp, const Quaternion& sq) {
  return p == sp && q == sq;
}
}  // namespace

// ---- installation ----

PhysicsWorld* PhysicsWorld::Find(const App& app) { return app.Find<PhysicsWorld>(); }

// A miss installs the Bullet world, so a caller that wants the Null backend has to install it
// before anything gets here.
PhysicsWorld& PhysicsWorld::Of(App& app) {
  if (PhysicsWorld* w = Find(app)) return *w;
  return Install(app, PhysicsBackend::Bullet);
}

PhysicsWorld& PhysicsWorld::Install(App& app, PhysicsBackend backend) {
  assert(!Find(app) &&
         "PhysicsWorld::Install: this app already has a world; install it once, "
         "before the first collider or body is enabled");
  std::unique_ptr<PhysicsWorld> world;
  if (backend == PhysicsBackend::Null) {
    world = std::make_unique<NullPhysicsWorld>(app);
  } else {
    world = std::make_unique<BulletPhysicsWorld>(app);
  }
  return app.records().Set<PhysicsWorld>(std::move(world));
}

PhysicsWorld::PhysicsWorld(App& app) : app_(&app) {
  hookId_ =
      app.AddFrameHook(FrameSlot::PhysicsStep, [this] { Step(app_->time().fixedDeltaTime()); });
  // Gravity goes back to the default on a scene unload, so a value set for one scene does not
  // carry over into the next.
  sceneListenerId_ = app.scenes().AddSceneUnloadedListener(
      [this](const SceneInfo&) { SetGravity(kDefaultGravity); });
}

PhysicsWorld::~PhysicsWorld() {
  app_->RemoveFrameHook(hookId_);
  app_->scenes().RemoveSceneUnloadedListener(sceneListenerId_);
  // Subclasses have destroyed their natives; leave the components standing alone.
  for (Collider* c : colliders_) {
    // With the world pointer null, the collider's later OnDisable and destructor skip the world
    // instead of calling into a destroyed one.
    c->world_ = nullptr;
    c->proxy_ = nullptr;
    c->body_ = nullptr;
  }
  for (Rigidbody* rb : bodies_) {
    rb->world_ = nullptr;
    rb->proxy_ = nullptr;
  }
  for (auto& j : joints_) {
    j->joint->world_ = nullptr;
    j->joint->proxy_ = nullptr;
  }
}

// ---- proxies ----

void PhysicsWorld::DestroyAllNatives() {
  for (auto& p : proxies_)
    if (p->native) DestroyNativeOf(*p);
}

// The list holds owning pointers, so the returned reference stays valid when the list grows. A new
// proxy starts with nativeDirty set; raising structureDirty_ is what lets the next flush find and
// build it.
PhysicsProxy& PhysicsWorld::NewProxy(PhysicsProxy::Kind kind) {
  auto p = std::make_unique<PhysicsProxy>();
  p->kind = kind;
  p->id = nextProxyId_++;
  p->index = proxies_.size();
  proxies_.push_back(std::move(p));
  structureDirty_ = true;
  return *proxies_.back();
}

void PhysicsWorld::DeleteProxy(PhysicsProxy& p) {
  if (p.native) DestroyNativeOf(p);
  size_t i = p.index;
  // The last proxy fills the gap and takes over its index, so nothing has to shift: deleting index
  // 1 of 5 moves the proxy at index 4 to 1. The pop then frees p, which must not be used
  // afterwards.
  std::swap(proxies_[i], proxies_.back());
  proxies_[i]->index = i;
  proxies_.pop_back();
}

// Lists the shapes the native object is built from, each placed in the proxy's frame. Skipped
// meshes can leave a body with members but no parts, and ShouldPair then refuses every pair for
// it.
void PhysicsWorld::BuildParts(PhysicsProxy& p) {
  p.parts.clear();
  const Transform& frame = *p.frame;
  Vector3 framePos = frame.position();
  Quaternion frameRot = frame.rotation();
  Quaternion inverseFrame = Quaternion::Inverse(frameRot);
  for (Collider* c : p.members) {
    if (p.isDynamicBody() && dynamic_cast<MeshCollider*>(c)) {
      app_->log().Error("MeshCollider on '" + c->gameObject().name() +
                        "' sits on a dynamic body and takes no part in collisions; use box, "
                        "sphere or capsule colliders on moving bodies");
      continue;
    }
    PhysicsProxy::Part part;
    part.collider = c;
    const Transform& t = c->transform();
    part.scale = t.lossyScale();
    if (&t != &frame) {
      part.relativePosition = inverseFrame * (t.position() - framePos);
      part.relativeRotation = (inverseFrame * t.rotation()).Normalized();
    }
    part.shape = c->Shape(part.scale);
    // Moves the shape from its own object's frame into the proxy's: an unrotated child at (0, 1,
    // 0) with its centre at (0, 0.5, 0) ends up at (0, 1.5, 0).
    part.shape.localPosition =
        part.relativePosition + part.relativeRotation * part.shape.localPosition;
    part.shape.localRotation = (part.relativeRotation * part.shape.localRotation).Normalized();
    p.parts.push_back(std::move(part));
  }
}

// Replaces the native object with one built from the current parts and pose. The order matters:
// motion is read before the old native is destroyed, and the parts must exist before CreateNative
// uses them.
void PhysicsWorld::Rebuild(PhysicsProxy& p) {
  Vector3 v, w;
  bool sleeping = false;
  // Motion is carried over only from a native that was built as dynamic. A body that has just
  // stopped being kinematic has no simulated motion to keep and goes to the branch for stored
  // velocity.
  bool keepMotion = p.native && p.isDynamicBody() && !p.builtKinematic;
  if (keepMotion) {
    v = NativeVelocity(p);
    w = NativeAngularVelocity(p);
    sleeping = NativeSleeping(p);
  }
  if (p.native) DestroyNativeOf(p);
  p.syncedPosition = p.frame->position();
  p.syncedRotation = p.frame->rotation();
  p.syncedScale = p.frame->lossyScale();
  BuildParts(p);
  p.builtKinematic = p.isKinematicBody();
  CreateNative(p);
  p.nativeDirty = false;
  p.moved = true;
  if (p.kind == PhysicsProxy::Kind::Body) {
    UpdateNativeBody(p);
    if (keepMotion && p.isDynamicBody()) {
      SetNativeVelocity(p, v);
      SetNativeAngularVelocity(p, w);
      if (sleeping) SetNativeSleeping(p, true);
    } else if (p.isDynamicBody() && p.body->velocity_ != Vector3::Zero()) {
      // Motion given while the body was outside the world.
      SetNativeVelocity(p, p.body->velocity_);
      SetNativeAngularVelocity(p, p.body->angularVelocity_);
    }
  }
}

// Records that a rebuild is due without doing it, so setting centre, radius and height in a row
// costs one rebuild instead of three.
void PhysicsWorld::MarkDirty(PhysicsProxy& p) {
  p.nativeDirty = true;
  structureDirty_ = true;
}

// Rebuilds the dirty proxies and leaves the others alone; a transform that moved under a clean
// proxy reaches its native in SyncTransforms.
void PhysicsWorld::FlushStructure() {
  if (!structureDirty_) return;
  structureDirty_ = false;
  for (size_t i = 0; i < proxies_.size(); ++i)
    if (proxies_[i]->nativeDirty) Rebuild(*proxies_[i]);
}

PhysicsProxy* PhysicsWorld::BodyProxy(const Rigidbody& rb) const {
  return rb.world_ == this ? rb.proxy_ : nullptr;
}

// ---- membership ----

uint32_t PhysicsWorld::AssignId(Collider& c) {
  if (c.id_ == 0) c.id_ = nextColliderId_++;
  return c.id_;
}

// Walks from the collider's own object up to the root and takes the first usable body. A body that
// has not joined this world yet is passed over; AddBody later collects the colliders that should
// have been its own.
Rigidbody* PhysicsWorld::NearestLiveBody(const Collider& c) const {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    for (const auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get());
          rb && rb->world_ == this && rb->isActiveAndEnabled() && !rb->IsDestroying())
        return rb;
  return nullptr;
}

// Hashes the instance ids from the collider's object up to the root, in order. Reparenting at any
// level changes the chain, which lets SyncTransforms notice it without being told.
uint64_t PhysicsWorld::ChainSignature(const Collider& c) const {
  uint64_t h = 1469598103934665603ull;
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    h = (h ^ o->instanceId()) * 1099511628211ull;
  return h;
}

// A trigger gets a proxy of its own even under a body, and so does a collider without a body. A
// solid collider joins its body's proxy, which has to be rebuilt to include the new shape.
void PhysicsWorld::Attach(Collider& c) {
  Rigidbody* rb = NearestLiveBody(c);
  c.body_ = rb;
  c.chainSignature_ = ChainSignature(c);
  if (c.isTrigger() || !rb) {
    PhysicsProxy& p =
        NewProxy(c.isTrigger() ? PhysicsProxy::Kind::Trigger : PhysicsProxy::Kind::Static);
    p.members.push_back(&c);
    p.frame = &c.transform();
    c.proxy_ = &p;
  } else {
    PhysicsProxy* p = BodyProxy(*rb);
    assert(p && "a live Rigidbody has a proxy");
    p->members.push_back(&c);
    MarkDirty(*p);
    c.proxy_ = p;
  }
}

void PhysicsWorld::Detach(Collider& c) {
  PhysicsProxy* p = c.proxy_;
  // The back pointers are cleared before the proxy may be deleted. A body's proxy lives on with
  // its other members, while a static or trigger proxy had just this one and goes with it.
  c.proxy_ = nullptr;
  c.body_ = nullptr;
  if (!p) return;
  if (p->kind == PhysicsProxy::Kind::Body) {
    std::erase(p->members, &c);
    MarkDirty(*p);
  } else {
    DeleteProxy(*p);
  }
}

void PhysicsWorld::Rehome(Collider& c) {
  Rigidbody* rb = NearestLiveBody(c);
  // Stored even when the body turns out to be the same; otherwise SyncTransforms would see a stale
  // signature and come back here at every step.
  c.chainSignature_ = ChainSignature(c);
  if (rb == c.body_ && c.proxy_) return;
  if (c.isTrigger() && c.proxy_) {
    // A trigger keeps its own object; only its pairing rules change with the body.
    c.body_ = rb;
    MarkDirty(*c.proxy_);
    return;
  }
  Detach(c);
  Attach(c);
}

void PhysicsWorld::RehomeSubtree(GameObject& root) {
  std::vector<Collider*> list = colliders_;
  // Each collider searches for its nearest body again, so one that sits under a deeper body stays
  // with that body.
  for (Collider* c : list)
    if (c->transform().IsChildOf(root.transform())) Rehome(*c);
}

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.world_ == this) return;
  assert(!c.world_ && "a collider belongs to one world");
  // The id outlives leaving the world, so ignore rules keyed by it still hold after the collider
  // is disabled and enabled again.
  AssignId(c);
  c.world_ = this;
  colliders_.push_back(&c);
  Attach(c);
}

// Ends the collider's pairs, detaches it and delivers the exits last, because a handler may change
// pairs_ while it is being walked. Exit events are made before Detach, while the attached body is
// still known. The collider's destructor passes false and sends none.
void PhysicsWorld::RemoveCollider(Collider& c, bool sendExits) {
  if (c.world_ != this) return;
  std::vector<Event> exits;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->second.a == &c || it->second.b == &c) {
      if (it->second.announced && sendExits)
        exits.push_back(MakeEvent(EventKind::Exit, it->first, it->second));
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  Detach(c);
  std::erase(colliders_, &c);
  c.world_ = nullptr;
  // The collider is still whole during OnDisable and OnDestroy; handlers may read it.
  for (const Event& e : exits) Deliver(e);
}

// Pair records are left in place here. When the trigger flag has changed, the next
// DispatchContacts sees the mismatch, ends the old pair and starts a new one of the other kind.
void PhysicsWorld::ColliderChanged(Collider& c) {
  if (c.world_ != this) return;
  Detach(c);
  Attach(c);
}

void PhysicsWorld::ShapeChanged(Collider& c) {
  if (c.world_ == this && c.proxy_) MarkDirty(*c.proxy_);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.world_ == this) return;
  assert(!rb.world_ && "a body belongs to one world");
  // The world and proxy pointers must be set before RehomeSubtree: NearestLiveBody accepts only
  // bodies of this world, and Attach needs the body's proxy.
  rb.world_ = this;
  bodies_.push_back(&rb);
  PhysicsProxy& p = NewProxy(PhysicsProxy::Kind::Body);
  p.body = &rb;
  p.frame = &rb.transform();
  rb.proxy_ = &p;
  rb.previousPosition_ = rb.transform().position();
  rb.previousRotation_ = rb.transform().rotation();
  RehomeSubtree(rb.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  if (rb.world_ != this) return;
  PhysicsProxy* p = rb.proxy_;
  // The last simulated motion is saved on the component, where velocity reads find it while the
  // body is outside, and from where a rebuild can give it back after the body joins again.
  if (p->native && p->isDynamicBody()) {
    rb.velocity_ = NativeVelocity(*p);
    rb.angularVelocity_ = NativeAngularVelocity(*p);
  }
  std::vector<Collider*> members = p->members;
  for (Collider* c : members) {
    c->proxy_ = nullptr;
    c->body_ = nullptr;
  }
  p->members.clear();
  DeleteProxy(*p);
  rb.proxy_ = nullptr;
  // Cleared before the colliders are rehomed, so that NearestLiveBody passes over this body and
  // finds the next one up.
  rb.world_ = nullptr;
  std::erase(bodies_, &rb);
  // Its colliders fall to the next body up, or become static; triggers learn their new body.
  std::vector<Collider*> list = colliders_;
  for (Collider* c : list)
    if (!c->proxy_ || c->body_ == &rb) Rehome(*c);
}

void PhysicsWorld::BodyChanged(Rigidbody& rb, bool rebuild) {
  PhysicsProxy* p = BodyProxy(rb);
  if (!p) return;
  if (rebuild) {
    MarkDirty(*p);
    // The body's triggers pair by the body's kind too.
    for (Collider* c : colliders_)
      if (c->body_ == &rb && c->proxy_ && c->proxy_ != p) MarkDirty(*c->proxy_);
  } else if (p->native) {
    // Without a native there is nothing to update yet; Rebuild applies the body's settings when it
    // creates one.
    UpdateNativeBody(*p);
  }
}

// ---- body state ----

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& rb) {
  PhysicsProxy* p = BodyProxy(rb);
  if (!p) return rb.velocity_;
  // A dirty proxy may have no native at all, so the rebuild has to come before the read. The
  // setters and impulse methods below do the same, and do nothing for a body outside this world.
  if (p->nativeDirty) Rebuild(*p);
  return NativeVelocity(*p);
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rb, const Vector3& v) {
  PhysicsProxy* p = BodyProxy(rb);
  if (!p) return;
  if (p->nativeDirty) Rebuild(*p);
  SetNativeVelocity(*p, v);
}

Vector3 PhysicsWorld::BodyAngularVelocity(const Rigidbody& rb) {
  PhysicsProxy* p = BodyProxy(rb);
  if (!p) return rb.angularVelocity_;
  if (p->nativeDirty) Rebuild(*p);
  return NativeAngularVelocity(*p);
}

void PhysicsWorld::SetBodyAngularVelocity(Rigidbody& rb, const Vector3& w) {
  PhysicsProxy* p = BodyProxy(rb);
  if (!p) return;
  if (p->nativeDirty) Rebuild(*p);
  SetNativeAngularVelocity(*p, w);
}

void PhysicsWorld::ApplyImpulse(Rigidbody& rb, const Vector3& impulse, const Vector3& worldPoint) {
  PhysicsProxy* p = BodyProxy(rb);
  if (!p) return;
  if (p->nativeDirty) Rebuild(*p);
  // The backend receives the arm from the object's position: a hit at (3, 1, 0) on a body at (1,
  // 1, 0) gives (2, 0, 0).
  ApplyNativeImpulse(*p, impulse, worldPoint - rb.transform().position());
}

void PhysicsWorld::ApplyTorqueImpulse(Rigidbody& rb, const Vector3& torqueImpulse) {
  PhysicsProxy* p = BodyProxy(rb);
  if (!p) return;
  if (p->nativeDirty) Rebuild(*p);
  ApplyNativeTorqueImpulse(*p, torqueImpulse);
}

bool PhysicsWorld::BodySleeping(const Rigidbody& rb) {
  PhysicsProxy* p = BodyProxy(rb);
  // A body waiting for a rebuild counts as awake, and asking does not trigger the rebuild.
  if (!p || p->nativeDirty) return false;
  return NativeSleeping(*p);
}

void PhysicsWorld::SetBodySleeping(Rigidbody& rb, bool sleeping) {
  PhysicsProxy* p = BodyProxy(rb);
  if (!p) return;
  if (p->nativeDirty) Rebuild(*p);
  SetNativeSleeping(*p, sleeping);
}

void PhysicsWorld::SetGravity(const Vector3& g) {
  // Returning early keeps sleeping bodies asleep when nothing changed. After a real change they
  // are woken, since a sleeping body would otherwise stay where it is under the new gravity.
  if (g == gravity_) return;
  gravity_ = g;
  for (auto& p : proxies_)
    if (p->native && p->isDynamicBody()) {
      UpdateNativeBody(*p);
      SetNativeSleeping(*p, false);
    }
}

float PhysicsWorld::DragFactor(float drag) const {
  // Drag 2 at a step of 0.02 s gives 0.96. Drag 60 would give -0.2, and the clamp makes that 0, so
  // damping can stop motion but not reverse it.
  return std::clamp(1.0f - drag * stepSeconds_, 0.0f, 1.0f);
}

// ---- ignoring ----

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  // Ids are handed out here if needed, so a rule can be set before either collider has joined the
  // world.
  PairKey key = KeyOf(AssignId(a), AssignId(b));
  bool changed = ignore ? ignored_.insert(key).second : ignored_.erase(key) > 0;
  if (!changed) return;
  // Rebuilding drops the backend's cached pair, so the rule takes effect at the next step.
  if (a.world_ == this && a.proxy_) MarkDirty(*a.proxy_);
  if (b.world_ == this && b.proxy_) MarkDirty(*b.proxy_);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  // Id 0 means the collider has neither joined nor been named in a rule, so no rule can exist for
  // it.
  if (a.id_ == 0 || b.id_ == 0) return false;
  return ignored_.count(KeyOf(a.id_, b.id_)) > 0;
}

// Decides whether two proxies may interact at all. Parts of one body do not meet each other, and
// two solid proxies need at least one dynamic body between them; a trigger lifts that second
// condition.
bool PhysicsWorld::ShouldPair(const PhysicsProxy& a, const PhysicsProxy& b) const {
  if (a.parts.empty() || b.parts.empty()) return false;
  Rigidbody* ba = a.attachedBody();
  // The null test matters: two static colliders both have no body, which must not count as sharing
  // one.
  if (ba && ba == b.attachedBody()) return false;
  bool trigger = a.kind == PhysicsProxy::Kind::Trigger || b.kind == PhysicsProxy::Kind::Trigger;
  if (!trigger && !a.isDynamicBody() && !b.isDynamicBody()) return false;
  if (!ignored_.empty()) {
    for (const auto& pa : a.parts)
      for (const auto& pb : b.parts)
        if (!ignored_.count(KeyOf(pa.collider->id_, pb.collider->id_))) return true;
    return false;
  }
  return true;
}

// ---- stepping ----

void PhysicsWorld::SyncTransforms() {
  // Reparented colliders are rehomed first, because that can create proxies or mark them dirty,
  // and the loop below has to see the result.
  for (size_t i = 0; i < colliders_.size(); ++i) {
    Collider& c = *colliders_[i];
    if (ChainSignature(c) != c.chainSignature_) Rehome(c);
  }
  structureDirty_ = false;  // every dirty proxy is rebuilt below
  for (size_t i = 0; i < proxies_.size(); ++i) {
    PhysicsProxy& p = *proxies_[i];
    if (p.nativeDirty) {
      Rebuild(p);
      continue;
    }
    const Transform& t = *p.frame;
    Vector3 pos = t.position();
    Quaternion rot = t.rotation();
    if (p.kind == PhysicsProxy::Kind::Body) {
      // Colliders on children may have moved or scaled against the body.
      Quaternion inverseFrame = Quaternion::Inverse(rot);
      bool changed = false;
      for (const auto& part : p.parts) {
        const Transform& ct = part.collider->transform();
        // Scale and relative pose are baked into the native shapes, so a change in either needs a
        // rebuild, whereas a move of the whole body only needs a new pose.
        if (ct.lossyScale() != part.scale) changed = true;
        if (&ct != &t && !changed) {
          Vector3 rp = inverseFrame * (ct.position() - pos);
          Quaternion rr = (inverseFrame * ct.rotation()).Normalized();
          if (!SamePose(rp, rr, part.relativePosition, part.relativeRotation)) {
            // Compare loosely: the relative pose is recomputed from rounded world values.
            if ((rp - part.relativePosition).SqrMagnitude() > 1e-10f ||
                std::abs(Quaternion::Dot(rr, part.relativeRotation)) < 1 - 1e-7f)
              changed = true;
          }
        }
      }
      if (changed) {
        Rebuild(p);
        continue;
      }
    } else if (t.lossyScale() != p.syncedScale) {
      Rebuild(p);
      continue;
    }
    // WriteBack stores the pose the transform reads back, so a difference here means something
    // other than the last step moved the object.
    if (!SamePose(pos, rot, p.syncedPosition, p.syncedRotation)) {
      SetNativePose(p, pos, rot);
      p.syncedPosition = pos;
      p.syncedRotation = rot;
      p.moved = true;
    }
  }
}

void PhysicsWorld::ApplyPendingForces(PhysicsProxy& p) {
  Rigidbody& rb = *p.body;
  // Works on the velocity directly, without regard to mass: 10 rad/s² over a 0.02 s step adds 0.2
  // rad/s.
  Vector3 angular = rb.pendingAngularAcceleration_ * stepSeconds_;
  if (angular != Vector3::Zero()) SetNativeAngularVelocity(p, NativeAngularVelocity(p) + angular);
  if (rb.pendingForce_ != Vector3::Zero() || rb.pendingTorque_ != Vector3::Zero())
    ApplyNativeForce(p, rb.pendingForce_, rb.pendingTorque_);
  // Cleared after use, so a force acts for one step unless it is added again.
  rb.pendingForce_ = rb.pendingTorque_ = rb.pendingAngularAcceleration_ = Vector3::Zero();
}

void PhysicsWorld::WriteBack(PhysicsProxy& p) {
  Vector3 pos;
  Quaternion rot;
  GetNativePose(p, pos, rot);
  // Recorded before the early return, so a body that did not move ends up with equal previous and
  // current poses.
  p.body->previousPosition_ = p.syncedPosition;
  p.body->previousRotation_ = p.syncedRotation;
  if (SamePose(pos, rot, p.syncedPosition, p.syncedRotation)) return;
  Transform& t = *p.frame;
  t.SetPositionAndRotation(pos, rot);
  // Remember what the transform reads back, so rounding through a parent is not a "move".
  p.syncedPosition = t.position();
  p.syncedRotation = t.rotation();
  p.moved = true;
}

void PhysicsWorld::Step(float seconds) {
  // A handler that calls Step during the dispatch gets nothing; a nested step would overwrite the
  // contact lists being delivered.
  if (seconds <= 0 || stepping_) return;
  stepping_ = true;
  ++stepCount_;
  // Native body settings can depend on the step length, as DragFactor does, so they are refreshed
  // when it changes.
  if (seconds != stepSeconds_) {
    stepSeconds_ = seconds;
    for (auto& p : proxies_)
      if (p->native && p->kind == PhysicsProxy::Kind::Body) UpdateNativeBody(*p);
  }
  // Transforms come before joints, because this pass rebuilds the native bodies that the joints
  // are built on.
  SyncTransforms();
  SyncJoints();
  for (auto& p : proxies_) {
    if (p->kind != PhysicsProxy::Kind::Body) continue;
    if (p->isDynamicBody()) ApplyPendingForces(*p);
    // Taken before the solver runs, so that handlers see the speed of approach and not the speed
    // left after the impact.
    p->stepStartVelocity = NativeVelocity(*p);
  }
  StepNative(seconds);
  for (auto& p : proxies_) {
    if (p->isDynamicBody()) WriteBack(*p);
    p->moved = false;
  }
  // Runs after every dynamic pose has been written back, so handlers read final positions
  // whichever body they ask about.
  DispatchContacts();
  stepping_ = false;
}

// ---- contacts and triggers ----

Vector3 PhysicsWorld::StartVelocity(const Collider& c) const {
  Rigidbody* rb = c.body_;
  PhysicsProxy* p = rb ? BodyProxy(*rb) : nullptr;
  return p ? p->stepStartVelocity : Vector3::Zero();
}

void PhysicsWorld::DispatchContacts() {
  raw_.clear();
  CollectContacts(raw_);
  // Orient every point so that "a" is the collider with the lower id, then group by pair.
  points_.clear();
  for (const RawContact& raw : raw_) {
    RawContact r = raw;
    Collider* ca = r.a->ColliderOfPart(r.partA);
    Collider* cb = r.b->ColliderOfPart(r.partB);
    if (!ca || !cb || ca == cb) continue;
    // A collider being destroyed sends its exits when it goes; until then it is quiet.
    if (ca->IsDestroying() || cb->IsDestroying()) continue;
    bool trigger = ca->isTrigger() || cb->isTrigger();
    if (trigger && r.distance > 0) continue;  // triggers need a real overlap
    if (ca->id_ > cb->id_) {
      std::swap(ca, cb);
      std::swap(r.pointOnA, r.pointOnB);
      r.normalOnB = -r.normalOnB;
    }
    points_.push_back({PairKey(ca->id_, cb->id_), ca, cb, trigger, r});
  }
  // The sort is stable so that the points of one pair keep the order in which the backend reported
  // them.
  std::stable_sort(points_.begin(), points_.end(),
                   [](const OrientedPoint& x, const OrientedPoint& y) { return x.key < y.key; });
  groups_.clear();
  for (size_t i = 0; i < points_.size(); ++i) {
    // Each group is a half-open range of points: keys K, K, M give (0, 2) and (2, 3).
    if (groups_.empty() || points_[groups_.back().first].key != points_[i].key)
      groups_.push_back({i, i});
    groups_.back().second = i + 1;
  }

  // Merge the sorted groups with the sorted pair records: gone pairs exit, new ones enter.
  std::vector<Event> exits;
  std::vector<size_t> enters, stays;
  // Both sides are sorted by key, so one pass is enough. With records K and M and groups M and N,
  // K exits, M stays and N enters. Exits are only collected here, since a handler could change
  // pairs_ under the iterator.
  auto it = pairs_.begin();
  for (size_t gi = 0; gi < groups_.size(); ++gi) {
    const OrientedPoint& first = points_[groups_[gi].first];
    while (it != pairs_.end() && it->first < first.key) {
      if (it->second.announced) exits.push_back(MakeEvent(EventKind::Exit, it->first, it->second));
      it = pairs_.erase(it);
    }
    // A pair that switched between solid and trigger exits as its old kind and enters as the new
    // one, so enters and exits stay matched for each kind.
    if (it != pairs_.end() && it->first == first.key && it->second.trigger != first.trigger) {
      if (it->second.announced) exits.push_back(MakeEvent(EventKind::Exit, it->first, it->second));
      it = pairs_.erase(it);
    }
    if (it == pairs_.end() || it->first != first.key) {
      PairState fresh;
      fresh.a = first.a;
      fresh.b = first.b;
      fresh.trigger = first.trigger;
      it = pairs_.emplace_hint(it, first.key, std::move(fresh));
    }
    (it->second.announced ? stays : enters).push_back(gi);
    ++it;
  }
  while (it != pairs_.end()) {
    if (it->second.announced) exits.push_back(MakeEvent(EventKind::Exit, it->first, it->second));
    it = pairs_.erase(it);
  }

  // Exits first, then enters, then stays, each in pair order.
  for (const Event& e : exits) Deliver(e);
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t gi : pass == 0 ? enters : stays) {
      const OrientedPoint& first = points_[groups_[gi].first];
      // A handler may have removed one of the colliders, which ends its pairs at once.
      auto found = pairs_.find(first.key);
      if (found == pairs_.end() || found->second.trigger != first.trigger) continue;
      if (pass == 0) {
        if (found->second.announced) continue;
        // Set before delivery, so that a handler which removes a collider from inside its Enter
        // still causes the matching Exit.
        found->second.announced = true;
      }
      DeliverGroup(pass == 0 ? EventKind::Enter : EventKind::Stay, gi);
    }
  }
}

void PhysicsWorld::DeliverGroup(EventKind kind, size_t group) {
  const OrientedPoint& first = points_[groups_[group].first];
  Collider* a = first.a;
  Collider* b = first.b;
  Rigidbody* bodyA = a->body_;
  Rigidbody* bodyB = b->body_;
  PairKey key = first.key;
  // Removing a collider erases its pairs, so a missing key tells that the first side's handler
  // ended the contact, and the second side is then not called.
  auto stillValid = [&] { return pairs_.count(key) > 0; };
  if (first.trigger) {
    SendToSide(*a, bodyA, *b, true, kind, nullptr);
    if (stillValid()) SendToSide(*b, bodyB, *a, true, kind, nullptr);
    return;
  }
  Collision forA = MakeCollision(group, true);
  SendToSide(*a, bodyA, *b, false, kind, &forA);
  if (!stillValid()) return;
  Collision forB = MakeCollision(group, false);
  SendToSide(*b, bodyB, *a, false, kind, &forB);
}

Collision PhysicsWorld::MakeCollision(size_t group, bool forA) const {
  const OrientedPoint& first = points_[groups_[group].first];
  Collider* self = forA ? first.a : first.b;
  Collider* other = forA ? first.b : first.a;
  Collision c;
  c.collider = other;
  c.rigidbody = other->attachedRigidbody();
  c.gameObject = &other->gameObject();
  c.transform = &other->transform();
  // A body falling at (0, -5, 0) onto a static floor sees 0 - (-5), which is 5 upward.
  c.relativeVelocity = StartVelocity(*other) - StartVelocity(*self);
  c.contacts.reserve(groups_[group].second - groups_[group].first);
  for (size_t i = groups_[group].first; i < groups_[group].second; ++i) {
    const RawContact& r = points_[i].contact;
    // The stored normal points towards a, so it is turned round for b; each side then gets a
    // normal, and an impulse, that point away from the other.
    Vector3 normal = forA ? r.normalOnB : -r.normalOnB;
    c.contacts.push_back({(r.pointOnA + r.pointOnB) * 0.5f, normal, r.distance, self, other});
    c.impulse += normal * r.impulse;
  }
  return c;
}

PhysicsWorld::Event PhysicsWorld::MakeEvent(EventKind kind, const PairKey& key,
                                            const PairState& s) const {
  // The bodies are noted now because an exit may be delivered after Detach has cleared them on the
  // collider.
  Event e{kind, key, s.trigger, s.a, s.b, nullptr, nullptr};
  if (Collider* a = s.a.Get()) e.bodyA = a->body_;
  if (Collider* b = s.b.Get()) e.bodyB = b->body_;
  return e;
}

void PhysicsWorld::Deliver(const Event& e) {
  Collider* a = e.a.Get();
  Collider* b = e.b.Get();
  // The collider references are resolved at delivery, and an event is dropped if either side is
  // gone by then. The collisions built below keep empty contacts and zero velocity and impulse.
  if (!a || !b) return;
  Collision forA, forB;
  if (!e.trigger) {
    forA.collider = b;
    forA.rigidbody = e.bodyB.Get();
    forA.gameObject = &b->gameObject();
    forA.transform = &b->transform();
    forB.collider = a;
    forB.rigidbody = e.bodyA.Get();
    forB.gameObject = &a->gameObject();
    forB.transform = &a->transform();
  }
  SendToSide(*a, e.bodyA.Get(), *b, e.trigger, e.kind, &forA);
  if (e.a.Get() && e.b.Get()) SendToSide(*b, e.bodyB.Get(), *a, e.trigger, e.kind, &forB);
}

void PhysicsWorld::SendToSide(Collider& self, Rigidbody* rb, Collider& other, bool trigger,
                              EventKind kind, const Collision* collision) {
  GameObject* targets[2] = {&self.gameObject(), nullptr};
  // The body's object is added only when it differs from the collider's own, so components there
  // are not called twice.
  if (rb && &rb->gameObject() != targets[0]) targets[1] = &rb->gameObject();
  for (GameObject* target : targets) {
    if (!target || !target->activeInHierarchy() || target->IsDestroying()) continue;
    const auto& comps = target->components();
    size_t count = comps.size();
    // The count is fixed at the start, so components added by a handler miss this event; the
    // second test keeps the index in range if some are removed.
    for (size_t i = 0; i < count && i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (!c->isActiveAndEnabled() || c->IsDestroying()) continue;
      if (trigger) {
        if (kind == EventKind::Enter) c->OnTriggerEnter(other);
        if (kind == EventKind::Stay) c->OnTriggerStay(other);
        if (kind == EventKind::Exit) c->OnTriggerExit(other);
      } else {
        if (kind == EventKind::Enter) c->OnCollisionEnter(*collision);
        if (kind == EventKind::Stay) c->OnCollisionStay(*collision);
        if (kind == EventKind::Exit) c->OnCollisionExit(*collision);
      }
    }
  }
}

// ---- queries ----

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask) {
  float length = direction.Magnitude();
  // Written as a negated comparison so that a NaN distance is rejected as well as zero and
  // negative ones.
  if (length == 0 || !(maxDistance > 0)) return false;
  FlushStructure();
  Vector3 dir = direction / length;
  float reach = std::min(maxDistance, kLongestRay);
  bool found = false;
  RawRayHit best;
  RaycastNative(origin, origin + dir * reach, true, [&](const RawRayHit& h) {
    Collider* c = h.proxy->ColliderOfPart(h.part);
    if (!c || !Layers::InMask(c->gameObject().layer(), layerMask)) return false;
    // The nearest accepted hit is kept whatever order the backend reports them in; the return
    // value tells it whether this hit was taken.
    if (found && h.fraction >= best.fraction) return false;
    if (c->ContainsPoint(origin)) return false;
    best = h;
    found = true;
    return true;
  });
  // On a miss the caller's hit is left as it was.
  if (!found) return false;
  hit.collider = best.proxy->ColliderOfPart(best.part);
  // Fractions are relative to the clamped reach, so 0.25 of a 40 unit ray gives a distance of 10.
  hit.distance = best.fraction * reach;
  hit.point = origin + dir * hit.distance;
  hit.normal = best.normal.Normalized();
  return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           int layerMask) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  float length = direction.Magnitude();
  if (length == 0 || !(maxDistance > 0)) return hits;
  FlushStructure();
  Vector3 dir = direction / length;
  float reach = std::min(maxDistance, kLongestRay);
  std::map<uint32_t, RaycastHit> nearest;  // one per collider
  RaycastNative(origin, origin + dir * reach, false, [&](const RawRayHit& h) {
    Collider* c = h.proxy->ColliderOfPart(h.part);
    if (!c || !Layers::InMask(c->gameObject().layer(), layerMask)) return false;
    if (c->ContainsPoint(origin)) return false;
    float d = h.fraction * reach;
    auto it = nearest.find(c->id_);
    // A collider can be reported more than once, for example by several triangles of a mesh; its
    // closest hit wins.
    if (it != nearest.end() && it->second.distance <= d) return false;
    nearest[c->id_] = RaycastHit{origin + dir * d, h.normal.Normalized(), d, c};
    return true;
  });
  for (auto& [id, h] : nearest) hits.push_back(h);
  // The map yields hits by collider id and the sort is stable, so hits at equal distance come out
  // in id order.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
    return x.distance < y.distance;
  });
  return hits;
}

std::optional<Ray> PhysicsWorld::ScreenPointToRay(const Vector2& screenPoint) {
  if (!screenRays_) {
    // Logged once per world, since a caller may ask for a ray again and again.
    if (!loggedMissingScreenRays_) {
      app_->log().Error("screen ray asked for, but no camera has registered a screen ray source");
      loggedMissingScreenRays_ = true;
    }
    return std::nullopt;
  }
  return screenRays_(screenPoint);
}

bool PhysicsWorld::RaycastFromScreen(const Vector2& screenPoint, RaycastHit& hit, float maxDistance,
                                     int layerMask) {
  std::optional<Ray> ray = ScreenPointToRay(screenPoint);
  // With no ray source this returns false and leaves hit untouched.
  return ray && Raycast(*ray, hit, maxDistance, layerMask);
}

}  // namespace romp
