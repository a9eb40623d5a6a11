/*
 * Implements PhysicsWorld on Bullet's discrete dynamics world. Each proxy gets one Bullet object,
 * owned through p.native, whose user pointer leads back to the proxy; pair filtering, contacts and
 * ray hits find their proxy that way. CreateNative builds shape and object, UpdateNativeBody sets
 * gravity, drag, locks and sleep limits, and the pose, velocity and force methods act on the
 * object until DestroyNative frees it. StepNative advances the simulation and CollectContacts
 * reads the contact points it leaves. Hinges follow the same create, update and destroy pattern
 * and must go before the bodies they hold.
 */
#include "physics/bullet/BulletPhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/math/Mathf.h"
#include "physics/RayShape.h"
#include "physics/Rigidbody.h"

namespace romp {

namespace {

// Farther than this in one step (100 units a second at 50 steps a second) a kinematic body's
// move is taken as a teleport rather than as motion.
constexpr btScalar kKinematicJumpDistance = 2;

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// Given to every object. Bullet multiplies the two frictions of a contact by default, so a
// touching pair gets 0.36.
constexpr float kFriction = 0.6f;
// Floor for half extents and radii, so that a flat or zero-sized collider still gives Bullet a
// shape with volume.
constexpr float kMinExtent = 1e-3f;

// Our per-proxy native object; the Bullet object's user pointer points here.
struct BulletNative {
  PhysicsProxy* proxy = nullptr;
  std::unique_ptr<btCollisionObject> object;
  // Bullet keeps raw pointers from object to root and from root to children, so this struct owns
  // them all for the same lifetime.
  std::unique_ptr<btCollisionShape> root;
  std::vector<std::unique_ptr<btCollisionShape>> children;
  std::vector<int> childToPart;  // compound child index -> part index
  bool compound = false;
  btTransform offset = btTransform::getIdentity();  // shape pose within the proxy frame

  // Maps Bullet's child index to an index in proxy->parts, or -1 if there is none. The two differ
  // once a part yields no shape: if part 1 of three is an empty mesh, childToPart is {0, 2} and
  // child 1 is part 2.
  int PartOf(int index) const {
    if (!compound) return proxy->parts.empty() ? -1 : 0;
    return index >= 0 && static_cast<size_t>(index) < childToPart.size() ? childToPart[index] : -1;
  }
  // Null for static and trigger objects, which are plain collision objects; callers use that to
  // tell them from bodies.
  btRigidBody* body() const { return btRigidBody::upcast(object.get()); }
};

BulletNative* NativeOf(const btCollisionObject* o) {
  return o ? static_cast<BulletNative*>(o->getUserPointer()) : nullptr;
}

btTransform FrameOf(const Vector3& pivot, const Quaternion& basis) {
  return btTransform(ToBt(basis), ToBt(pivot));
}

// Valid only between CreateNative and DestroyNative; p.native is not checked for null.
BulletNative& N(PhysicsProxy& p) { return *static_cast<BulletNative*>(p.native); }
const BulletNative& N(const PhysicsProxy& p) { return *static_cast<const BulletNative*>(p.native); }

// The shape reads the array and the array reads the mesh's own buffers, all by pointer. Members
// are destroyed in reverse order, so the shape goes first and the mesh last; keep this order.
struct MeshEntry {
  std::shared_ptr<const CollisionMesh> mesh;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

}  // namespace

struct BulletPhysicsWorld::Impl {
  // Pairs are made by our rules (triggers meet everything, static meets dynamic, ...).
  struct PairFilter : btOverlapFilterCallback {
    BulletPhysicsWorld* owner = nullptr;
    // With this callback installed Bullet skips its group and mask test, so the 1 and -1 given
    // when objects are added decide nothing. An object without a native pairs with nothing.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
      BulletNative* na = NativeOf(static_cast<btCollisionObject*>(a->m_clientObject));
      BulletNative* nb = NativeOf(static_cast<btCollisionObject*>(b->m_clientObject));
      return na && nb && owner->ShouldPair(*na->proxy, *nb->proxy);
    }
  };

  // Re-tests a pair only when one side moves; an untouched pair keeps its contact points,
  // which is what makes resting triggers and sleeping bodies cheap.
  struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    // Kinematic bodies are always active for Bullet, so activity counts only for dynamic ones;
    // otherwise a kinematic body standing still would have its pairs tested every step.
    static bool Live(const btCollisionObject* o, const BulletNative* n) {
      return n->proxy->moved || (n->proxy->isDynamicBody() && o->isActive());
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
      BulletNative* na = NativeOf(a);
      BulletNative* nb = NativeOf(b);
      // checkCollideWith: bodies held by a joint without enableCollision pass through.
      return na && nb && (Live(a, na) || Live(b, nb)) && a->checkCollideWith(b);
    }
  };

  struct RayCallback : btCollisionWorld::RayResultCallback {
    // The visitor belongs to the caller and is only pointed to, so it must outlive the cast.
    const RayVisitor* visit = nullptr;
    bool nearest = true;
    Vector3 from, to;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      BulletNative* n = NativeOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
      return n && !n->proxy->parts.empty();
    }
    // The returned fraction is how far along the ray Bullet keeps looking. Returning
    // m_closestHitFraction unchanged therefore drops a hit without hiding what lies behind it.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
      BulletNative* n = NativeOf(r.m_collisionObject);
      if (!n) return m_closestHitFraction;
      int part = 0;
      if (n->compound)
        part = r.m_localShapeInfo ? n->PartOf(r.m_localShapeInfo->m_triangleIndex) : -1;
      btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                            : r.m_collisionObject->getWorldTransform().getBasis() *
                                                  r.m_hitNormalLocal;
      RawRayHit hit{n->proxy, part, r.m_hitFraction, FromBt(normal)};
      if (part >= 0 && n->proxy->parts[part].shape.type != ShapeType::Mesh) {
        // Bullet's test sees the shape grown by its margin, so it finds every true hit a
        // little early; the exact test decides.
        btTransform frame = r.m_collisionObject->getWorldTransform() * n->offset.inverse();
        // The object's transform is frame * offset, while the part's shape carries its own local
        // pose. Taking the offset out first keeps it from being applied twice: a frame at x = 10
        // with an offset of 1 puts the object at 11, and the test gets 10 back.
        if (!IntersectRay(n->proxy->parts[part].shape, FromBt(frame.getOrigin()),
                          FromBt(frame.getRotation()), from, to, hit.fraction, hit.normal))
          return m_closestHitFraction;
      }
      // The visitor decides whether a hit counts. Only an accepted hit shortens the ray, and only
      // when the nearest is wanted; otherwise the fraction stays at 1 and the whole ray is
      // searched.
      if ((*visit)(hit)) {
        m_collisionObject = r.m_collisionObject;
        if (nearest) m_closestHitFraction = hit.fraction;
      }
      return m_closestHitFraction;
    }
  };

  struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      // Static and kinematic objects are passed over; only dynamic bodies fall asleep and need
      // waking.
      if (btRigidBody* rb = btRigidBody::upcast(o); rb && !rb->isStaticOrKinematicObject())
        rb->activate(true);
      return true;
    }
  };

  explicit Impl(BulletPhysicsWorld& o)
      : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {
    filter.owner = &o;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Static objects are asleep and refreshed by hand when they move.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(btVector3(0, 0, 0));  // each body gets its own gravity
  }

  // Dynamic bodies around a static or kinematic object that appears, moves or goes must wake,
  // or they would hang in the air asleep.
  void WakeAround(const btCollisionObject& o) {
    // Searches the box the object fills at its present transform, so a mover has to call this both
    // before and after the move.
    btVector3 mn, mx;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), mn, mx);
    WakeCallback cb;
    broadphase.aabbTest(mn, mx, cb);
  }

  // Builds one triangle tree per mesh and shares it between all colliders that use the mesh. The
  // entry holds the mesh, so its address stays a unique key. Null, or a mesh without triangles or
  // vertices, gives nullptr.
  btBvhTriangleMeshShape* MeshShape(const std::shared_ptr<const CollisionMesh>& mesh) {
    if (!mesh || mesh->triangleCount() == 0 || mesh->vertices.empty()) return nullptr;
    auto it = meshes.find(mesh.get());
    if (it != meshes.end()) return it->second.shape.get();
    MeshEntry e;
    e.mesh = mesh;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->triangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    // Bullet reads the mesh buffers in place: three 4-byte indices make 12 bytes per triangle, and
    // each Vector3 must start with its three floats.
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = static_cast<int>(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    e.array = std::make_unique<btTriangleIndexVertexArray>();
    e.array->addIndexedMesh(part, PHY_INTEGER);
    // The tree is built here from the current vertices; later changes to them would not reach it.
    e.shape = std::make_unique<btBvhTriangleMeshShape>(e.array.get(), true);
    // Taken before the entry is moved into the map; moving a unique_ptr leaves the shape at the
    // same address.
    btBvhTriangleMeshShape* shape = e.shape.get();
    meshes.emplace(mesh.get(), std::move(e));
    return shape;
  }

  // Returns null only when there is nothing to build, as with an empty mesh; CreateNative handles
  // that case. Local pose is left out and has to be applied by the caller.
  std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.type) {
      case ShapeType::Box: {
        btVector3 half(std::max(s.halfExtents.x, kMinExtent), std::max(s.halfExtents.y, kMinExtent),
                       std::max(s.halfExtents.z, kMinExtent));
        auto box = std::make_unique<btBoxShape>(half);
        // The margin lies inside the box; thin boxes need a thinner one.
        box->setMargin(std::min(0.04f, 0.2f * half[half.minAxis()]));
        return box;
      }
      case ShapeType::Sphere:
        return std::make_unique<btSphereShape>(std::max(s.radius, kMinExtent));
      case ShapeType::Capsule: {
        float r = std::max(s.radius, kMinExtent);
        // The height includes both caps, while Bullet wants only the part between their centres:
        // height 2 with radius 0.5 leaves 1. A capsule no taller than its caps becomes a sphere.
        float cylinder = s.height - 2 * r;
        if (cylinder <= 1e-4f) return std::make_unique<btSphereShape>(r);
        if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
        if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        return std::make_unique<btCapsuleShape>(r, cylinder);
      }
      case ShapeType::Mesh: {
        btBvhTriangleMeshShape* mesh = MeshShape(s.mesh);
        if (!mesh) return nullptr;
        // The wrapper adds this collider's scale, so differently scaled copies still share one
        // tree.
        return std::make_unique<btScaledBvhTriangleMeshShape>(mesh, ToBt(s.meshScale));
      }
    }
    return nullptr;
  }

  // Members are built in this order and destroyed in reverse: the dispatcher takes config, and the
  // world takes dispatcher, broadphase, solver and config, so it must follow them.
  btDefaultCollisionConfiguration config;
  Dispatcher dispatcher;
  PairFilter filter;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;
  std::map<const CollisionMesh*, MeshEntry> meshes;
};

BulletPhysicsWorld::BulletPhysicsWorld(App& app)
    : PhysicsWorld(app), impl_(std::make_unique<Impl>(*this)) {}

// Has to happen here: in the base destructor impl_ is already gone and virtual calls no longer
// reach this class.
BulletPhysicsWorld::~BulletPhysicsWorld() { DestroyAllNatives(); }

// The root is the bare shape for a single part where possible, otherwise a compound of all parts,
// or an empty shape when there are none. Gravity, drag, locks and sleep limits are not set here
// but in UpdateNativeBody.
void BulletPhysicsWorld::CreateNative(PhysicsProxy& p) {
  auto n = std::make_unique<BulletNative>();
  n->proxy = &p;
  bool isBody = p.kind == PhysicsProxy::Kind::Body;
  const bool single = p.parts.size() == 1;
  if (single) {
    const ColliderShape& s = p.parts[0].shape;
    btTransform local(ToBt(s.localRotation), ToBt(s.localPosition));
    bool identity = s.localPosition == Vector3::Zero() && s.localRotation == Quaternion::Identity();
    // Bullet turns a body about its object's origin, which must therefore stay at the proxy frame.
    // A body whose one sphere sits at (0, 1, 0) gets a one-child compound instead, while a static
    // object can simply carry the offset.
    if (!isBody || identity) {
      n->root = impl_->MakeShape(s);
      n->offset = local;
    }
  }
  // A single part that gave no shape also lands here and ends as a compound without children.
  if (!n->root && !p.parts.empty()) {
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(p.parts.size()));
    for (size_t i = 0; i < p.parts.size(); ++i) {
      const ColliderShape& s = p.parts[i].shape;
      std::unique_ptr<btCollisionShape> child = impl_->MakeShape(s);
      if (!child) continue;
      compound->addChildShape(btTransform(ToBt(s.localRotation), ToBt(s.localPosition)),
                              child.get());
      // Pushed together with addChildShape, so the position in this list equals Bullet's child
      // index even after a skipped part.
      n->childToPart.push_back(static_cast<int>(i));
      n->children.push_back(std::move(child));
    }
    n->compound = true;
    n->root = std::move(compound);
  }
  bool empty = !n->root;
  // Bullet objects need a shape even when the proxy has no parts.
  if (empty) n->root = std::make_unique<btEmptyShape>();

  btTransform frame(ToBt(p.syncedRotation), ToBt(p.syncedPosition));
  if (isBody) {
    bool dynamic = p.isDynamicBody();
    float mass = dynamic ? p.body->mass() : 0.0f;
    btVector3 inertia(0, 0, 0);
    if (dynamic) {
      // Nothing solid to derive inertia from, so each axis gets a tenth of the mass, 0.2 for a
      // mass of 2. Bullet takes zero inertia as a locked axis, and the body could not turn.
      if (empty || (n->compound && n->childToPart.empty())) {
        inertia = btVector3(1, 1, 1) * (0.1f * mass);
      } else {
        n->root->calculateLocalInertia(mass, inertia);
      }
    }
    // No motion state is given, so poses are read and written directly on the object's transform.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, n->root.get(), inertia);
    info.m_startWorldTransform = frame;
    info.m_friction = kFriction;
    info.m_restitution = 0;
    auto rb = std::make_unique<btRigidBody>(info);
    // Without this flag addRigidBody would give the body the world's gravity, which is zero.
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!dynamic) {
      // The kinematic flag lets Bullet derive a velocity from each move, and the activation state
      // keeps the body awake, since Bullet skips sleeping ones when it does so.
      rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      rb->setActivationState(DISABLE_DEACTIVATION);
    }
    // Must come before the object joins the world: the pair filter can run during that call and
    // refuses objects without a native.
    rb->setUserPointer(n.get());
    impl_->world.addRigidBody(rb.get(), 1, -1);
    n->object = std::move(rb);
  } else {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(n->root.get());
    o->setWorldTransform(frame * n->offset);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Triggers still produce contact points, but the solver does not push anything apart.
    if (p.kind == PhysicsProxy::Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setFriction(kFriction);
    o->setUserPointer(n.get());
    impl_->world.addCollisionObject(o.get(), 1, -1);
    o->setActivationState(ISLAND_SLEEPING);
    n->object = std::move(o);
  }
  if (!p.isDynamicBody()) impl_->WakeAround(*n->object);
  // Ownership passes to the proxy here; DestroyNative takes it back.
  p.native = n.release();
}

// Joints on this body must be destroyed first, because a Bullet constraint keeps references to its
// bodies.
void BulletPhysicsWorld::DestroyNative(PhysicsProxy& p) {
  BulletNative* n = &N(p);
  // Done while the object still has its place and shape, so that what rested on it wakes and
  // falls. A proxy marked builtKinematic counts as kinematic here whatever isDynamicBody says.
  if (!p.isDynamicBody() || p.builtKinematic) impl_->WakeAround(*n->object);
  if (btRigidBody* rb = n->body()) {
    impl_->world.removeRigidBody(rb);
  } else {
    impl_->world.removeCollisionObject(n->object.get());
  }
  delete n;
  p.native = nullptr;
}

void BulletPhysicsWorld::SetNativePose(PhysicsProxy& p, const Vector3& position,
                                       const Quaternion& rotation) {
  BulletNative& n = N(p);
  btTransform t = btTransform(ToBt(rotation), ToBt(position)) * n.offset;
  btCollisionObject& o = *n.object;
  // A dynamic body is teleported: both transforms are set, its velocity is kept, and it wakes to
  // react to its new surroundings.
  if (p.isDynamicBody()) {
    o.setWorldTransform(t);
    o.setInterpolationWorldTransform(t);
    o.activate(true);
    impl_->world.updateSingleAabb(&o);
    return;
  }
  // Wakes what rested at the old place; the call at the end wakes what is at the new one.
  impl_->WakeAround(o);
  // Compares squares to avoid a root: a move of 3 gives 9 > 4 and is a jump, one of 1.5 gives 2.25
  // and is swept.
  const bool jump = (t.getOrigin() - o.getWorldTransform().getOrigin()).length2() >
                    kKinematicJumpDistance * kKinematicJumpDistance;
  o.setWorldTransform(t);  // a kinematic body sweeps here, taking velocity from the move
  // A jump (a respawn, a portal) is a teleport: without its start the body arrives at rest
  // instead of hitting what stands there with the speed of the whole way.
  if (jump) o.setInterpolationWorldTransform(t);
  // The step does not refresh the boxes of sleeping objects, so without this a moved static object
  // would still be found at its old place.
  impl_->world.updateSingleAabb(&o);
  impl_->WakeAround(o);
}

// Inverse of SetNativePose: removing the shape offset from the object's transform gives the proxy
// frame.
void BulletPhysicsWorld::GetNativePose(const PhysicsProxy& p, Vector3& position,
                                       Quaternion& rotation) const {
  const BulletNative& n = N(p);
  btTransform t = n.object->getWorldTransform() * n.offset.inverse();
  position = FromBt(t.getOrigin());
  rotation = FromBt(t.getRotation());
}

// Copies the Rigidbody's settings to a dynamic native and does nothing for the rest. Velocity and
// pose are left alone, so it can run at any time between steps.
void BulletPhysicsWorld::UpdateNativeBody(PhysicsProxy& p) {
  btRigidBody* rb = N(p).body();
  if (!rb || !p.isDynamicBody() || p.builtKinematic) return;
  const Rigidbody& b = *p.body;
  BulletNative& n = N(p);
  btVector3 inertia(0, 0, 0);
  // Tells the two shapeless cases of CreateNative, empty shape and childless compound, from a real
  // shape.
  bool solid =
      !(n.compound && n.childToPart.empty()) && n.root->getShapeType() != EMPTY_SHAPE_PROXYTYPE;
  if (solid) {
    n.root->calculateLocalInertia(b.mass(), inertia);
  } else {
    inertia = btVector3(1, 1, 1) * (0.1f * b.mass());
  }
  rb->setMassProps(b.mass(), inertia);
  // setMassProps changes only the local inertia; the world-space tensor derived from it has to be
  // recomputed.
  rb->updateInertiaTensor();
  rb->setGravity(b.useGravity() ? ToBt(gravity()) : btVector3(0, 0, 0));
  // Drag removes drag * step of the velocity each step, as the common engines do.
  auto damping = [this](float drag) {
    // Bullet multiplies velocity by (1 - damping)^step, so the wanted factor per step is raised to
    // 1 / step. A factor of 0.98 at 0.02 s gives 0.98^50 = 0.364 and a damping of 0.636. A factor
    // of zero or less means a full stop and must not reach pow, which gives NaN for a negative
    // base here.
    float factor = DragFactor(drag);
    if (factor <= 0) return 1.0f;
    return 1.0f - std::pow(factor, 1.0f / stepSeconds());
  };
  rb->setDamping(damping(b.drag()), damping(b.angularDrag()));
  RigidbodyConstraints c = b.constraints();
  // The factors scale forces and impulses as they are applied. Velocity already present on a
  // locked axis is not removed here; Rigidbody::SetConstraints does that.
  auto free = [c](RigidbodyConstraints bit) { return HasAny(c, bit) ? 0.0f : 1.0f; };
  rb->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                free(RigidbodyConstraints::FreezePositionY),
                                free(RigidbodyConstraints::FreezePositionZ)));
  rb->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                 free(RigidbodyConstraints::FreezeRotationY),
                                 free(RigidbodyConstraints::FreezeRotationZ)));
  // Energy per unit mass is v * v / 2, so v = sqrt(2 * e): the default 0.005 gives 0.1, used for
  // units and for radians per second.
  float sleepSpeed = std::sqrt(2 * b.sleepThreshold());
  rb->setSleepingThresholds(sleepSpeed, sleepSpeed);
  // The three continuous modes are treated alike. With a smallest extent of 1, a step longer than
  // 0.5 is swept with a sphere of radius 0.4, which fits inside the shape.
  if (b.collisionDetectionMode() != CollisionDetectionMode::Discrete && solid) {
    btVector3 mn, mx;
    n.root->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 extent = mx - mn;
    float smallest = std::max(kMinExtent, extent[extent.minAxis()]);
    rb->setCcdMotionThreshold(0.5f * smallest);
    rb->setCcdSweptSphereRadius(0.4f * smallest);
  } else {
    // A threshold of zero turns the sweep off.
    rb->setCcdMotionThreshold(0);
  }
}

Vector3 BulletPhysicsWorld::NativeVelocity(const PhysicsProxy& p) const {
  btRigidBody* rb = N(p).body();
  return rb ? FromBt(rb->getLinearVelocity()) : Vector3::Zero();
}

void BulletPhysicsWorld::SetNativeVelocity(PhysicsProxy& p, const Vector3& v) {
  btRigidBody* rb = N(p).body();
  if (!rb || !p.isDynamicBody() || p.builtKinematic) return;
  rb->setLinearVelocity(ToBt(v));
  // Bullet does not move a sleeping body, so a new velocity would have no effect without waking
  // it.
  rb->activate(true);
}

Vector3 BulletPhysicsWorld::NativeAngularVelocity(const PhysicsProxy& p) const {
  btRigidBody* rb = N(p).body();
  return rb ? FromBt(rb->getAngularVelocity()) : Vector3::Zero();
}

void BulletPhysicsWorld::SetNativeAngularVelocity(PhysicsProxy& p, const Vector3& w) {
  btRigidBody* rb = N(p).body();
  if (!rb || !p.isDynamicBody() || p.builtKinematic) return;
  rb->setAngularVelocity(ToBt(w));
  rb->activate(true);
}

// relativePoint is measured from the body's origin in world axes; it is not a world position.
void BulletPhysicsWorld::ApplyNativeImpulse(PhysicsProxy& p, const Vector3& impulse,
                                            const Vector3& relativePoint) {
  btRigidBody* rb = N(p).body();
  if (!rb || !p.isDynamicBody() || p.builtKinematic) return;
  rb->applyImpulse(ToBt(impulse), ToBt(relativePoint));
  rb->activate(true);
}

void BulletPhysicsWorld::ApplyNativeTorqueImpulse(PhysicsProxy& p, const Vector3& impulse) {
  btRigidBody* rb = N(p).body();
  if (!rb || !p.isDynamicBody() || p.builtKinematic) return;
  rb->applyTorqueImpulse(ToBt(impulse));
  rb->activate(true);
}

// Forces add up until the step and Bullet clears them afterwards, so a lasting push has to be
// applied again before each step.
void BulletPhysicsWorld::ApplyNativeForce(PhysicsProxy& p, const Vector3& force,
                                          const Vector3& torque) {
  btRigidBody* rb = N(p).body();
  if (!rb || !p.isDynamicBody() || p.builtKinematic) return;
  rb->applyCentralForce(ToBt(force));
  rb->applyTorque(ToBt(torque));
  rb->activate(true);
}

// Kinematic, static and trigger proxies report false, even though static objects are kept asleep
// inside Bullet.
bool BulletPhysicsWorld::NativeSleeping(const PhysicsProxy& p) const {
  return p.isDynamicBody() && !N(p).object->isActive();
}

void BulletPhysicsWorld::SetNativeSleeping(PhysicsProxy& p, bool sleeping) {
  btRigidBody* rb = N(p).body();
  if (!rb || !p.isDynamicBody() || p.builtKinematic) return;
  if (sleeping) {
    // Cleared so that the body does not resume its old motion when something wakes it.
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->setActivationState(ISLAND_SLEEPING);
  } else {
    rb->activate(true);
  }
}

void BulletPhysicsWorld::StepNative(float seconds) {
  // No sub-stepping: the engine already runs one call per fixed step.
  impl_->world.stepSimulation(seconds, 0);
}

// Appends one entry per contact point and does not clear out. Pairs the dispatcher left untested
// keep their points, so resting contacts are reported again after each step.
void BulletPhysicsWorld::CollectContacts(std::vector<RawContact>& out) {
  btCollisionDispatcher& d = impl_->dispatcher;
  int count = d.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = d.getManifoldByIndexInternal(i);
    int points = m->getNumContacts();
    // A manifold lives as long as the boxes overlap, even when the shapes do not touch.
    if (points == 0) continue;
    BulletNative* na = NativeOf(m->getBody0());
    BulletNative* nb = NativeOf(m->getBody1());
    if (!na || !nb) continue;
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      RawContact r;
      r.a = na->proxy;
      r.partA = na->PartOf(pt.m_index0);
      r.b = nb->proxy;
      r.partB = nb->PartOf(pt.m_index1);
      r.pointOnA = FromBt(pt.getPositionWorldOnA());
      r.pointOnB = FromBt(pt.getPositionWorldOnB());
      // The normal points from b towards a. The distance is negative when the shapes overlap, but
      // can be slightly positive for points that are close without touching.
      r.normalOnB = FromBt(pt.m_normalWorldOnB);
      r.distance = pt.getDistance();
      r.impulse = pt.getAppliedImpulse();
      out.push_back(r);
    }
  }
}

void BulletPhysicsWorld::RaycastNative(const Vector3& from, const Vector3& to, bool nearestOnly,
                                       const RayVisitor& visit) {
  Impl::RayCallback cb;
  cb.visit = &visit;
  cb.nearest = nearestOnly;
  cb.from = from;
  cb.to = to;
  // Mesh triangles are hit from their front side only.
  cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
  impl_->world.rayTest(ToBt(from), ToBt(to), cb);
}

}  // namespace romp

namespace romp {

// Both bodies need their natives already. If one is not a Bullet body no hinge is made, and the
// other joint methods then do nothing or return zero.
void BulletPhysicsWorld::CreateNativeJoint(JointProxy& j, PhysicsProxy& body,
                                           PhysicsProxy* connected) {
  btRigidBody* a = N(body).body();
  btRigidBody* b = connected ? N(*connected).body() : nullptr;
  if (!a || (connected && !b)) return;
  // Bullet's hinge turns about the z axis of these frames. They can be used as they stand because
  // a body's transform is the proxy frame, without a shape offset.
  btTransform frameA = FrameOf(j.pivotA, j.basisA);
  btTransform frameB = FrameOf(j.pivotB, j.basisB);
  std::unique_ptr<btHingeConstraint> hinge;
  if (b) {
    hinge = std::make_unique<btHingeConstraint>(*a, *b, frameA, frameB);
  } else {
    // Held to the world: the second frame is in world space.
    hinge = std::make_unique<btHingeConstraint>(*a, frameA);
    // The one-body constructor takes the anchor from where the body is now; this replaces it with
    // the joint's own world frame.
    hinge->setFrames(frameA, frameB);
  }
  // Bullet's flag asks whether to disable collisions, hence the negation; the dispatcher honours
  // it through checkCollideWith.
  impl_->world.addConstraint(hinge.get(), !j.enableCollision);
  j.native = hinge.release();
  UpdateNativeJoint(j);
}

void BulletPhysicsWorld::DestroyNativeJoint(JointProxy& j) {
  auto* hinge = static_cast<btHingeConstraint*>(j.native);
  if (!hinge) return;
  impl_->world.removeConstraint(hinge);
  // Both bodies wake so that they can fall or swing free. This needs the hinge's references, so it
  // comes before the delete.
  hinge->getRigidBodyA().activate(true);
  hinge->getRigidBodyB().activate(true);
  delete hinge;
  j.native = nullptr;
}

// Also has to run again when the step length changes, because the motor value below depends on it.
void BulletPhysicsWorld::UpdateNativeJoint(JointProxy& j) {
  auto* hinge = static_cast<btHingeConstraint*>(j.native);
  if (!hinge) return;
  if (j.useLimits) {
    // Softness 1: the whole overshoot is corrected, so a pushed body stops at its limit.
    hinge->setLimit(j.limits.min * Mathf::kDeg2Rad, j.limits.max * Mathf::kDeg2Rad, 1.0f);
  } else {
    hinge->setLimit(1, -1);  // a lower limit above the upper one leaves the hinge free
  }
  // Bullet limits the motor by impulse per step rather than by force: a force of 100 at 0.02 s
  // becomes 2.
  hinge->enableAngularMotor(j.useMotor, j.motor.targetVelocity * Mathf::kDeg2Rad,
                            j.motor.force * stepSeconds());
  // Sleeping bodies would ignore the new limit or motor until something else woke them.
  hinge->getRigidBodyA().activate(true);
  hinge->getRigidBodyB().activate(true);
}

// Converts Bullet's radians to the degrees used by the joint's limits; a joint without a hinge
// reads as zero.
float BulletPhysicsWorld::NativeJointAngle(const JointProxy& j) const {
  auto* hinge = static_cast<btHingeConstraint*>(j.native);
  return hinge ? hinge->getHingeAngle() * Mathf::kRad2Deg : 0.0f;
}

}  // namespace romp
