#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/Layers.h"
#include "engine/ObjectRef.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "physics/Collision.h"
#include "physics/JointProxy.h"
#include "physics/PhysicsProxy.h"
#include "physics/RaycastHit.h"

namespace romp {

class App;
class Collider;
class GameObject;
class HingeJoint;
class Rigidbody;

enum class PhysicsBackend { Bullet, Null };

// The physics of one app. Colliders and bodies register themselves on OnEnable; the world
// steps after every fixed step's FixedUpdate pass (the engine's PhysicsStep slot):
//   1. sync from transforms: new or changed shapes are rebuilt, any collider or body whose
//      transform moved (teleport, parent moved, animation) is moved to it;
//   2. joints take hold, let go or take new settings (a joint rebuilt with a body keeps the
//      zero of its angle);
//   3. continuous forces accumulated since the last step are applied, the backend steps;
//   4. dynamic bodies write their pose back to their transforms;
//   5. contact and trigger handlers: exits first, then enters and stays, in collider order.
// Handlers go to the live components of each collider's object and, when the collider sits on
// a child of its body, of the body's object too. A collider that is disabled, deactivated or
// destroyed sends the exits of its pairs at once (its own object gets them only when it is
// still active, i.e. when just the collider was disabled).
//
// Queries see the poses of the last step (plus colliders added since); call SyncTransforms()
// first to see transforms moved since.
class PhysicsWorld {
 public:
  // The app's world; the first call installs the Bullet world.
  static PhysicsWorld& Of(App& app);
  static PhysicsWorld* Find(const App& app);
  // Installs a world of the given kind; an app has one world for its whole run.
  static PhysicsWorld& Install(App& app, PhysicsBackend backend);

  virtual ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  App& app() const { return *app_; }
  virtual PhysicsBackend backend() const = 0;

  // Every scene load puts the gravity back to this before the new scene is built, so a level
  // that needs another sets its own and no level's gravity leaks into the scenes after it.
  static constexpr Vector3 kDefaultGravity{0, -9.81f, 0};
  Vector3 gravity() const { return gravity_; }
  // Acts from the next step on every dynamic body, sleeping ones included (they wake).
  void SetGravity(const Vector3& g);

  // Nearest hit along the ray within maxDistance on the layers of the mask. Triggers are hit;
  // a collider the origin lies inside is skipped.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
               float maxDistance = Mathf::kInfinity, int layerMask = Layers::kAllMask);
  bool Raycast(const Vector3& origin, const Vector3& direction,
               float maxDistance = Mathf::kInfinity, int layerMask = Layers::kAllMask);
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::kInfinity,
               int layerMask = Layers::kAllMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
  }
  // Every collider hit, nearest first, one hit per collider.
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                     float maxDistance = Mathf::kInfinity,
                                     int layerMask = Layers::kAllMask);

  // Rays from the screen: the presentation layer sets the source once it has cameras.
  using ScreenRaySource = std::function<std::optional<Ray>(const Vector2& screenPoint)>;
  void SetScreenRaySource(ScreenRaySource source) { screenRays_ = std::move(source); }
  // Nothing (and one error line) while no source is set.
  std::optional<Ray> ScreenPointToRay(const Vector2& screenPoint);
  bool RaycastFromScreen(const Vector2& screenPoint, RaycastHit& hit,
                         float maxDistance = Mathf::kInfinity, int layerMask = Layers::kAllMask);

  // The two colliders pass through each other (pairs they are in end with an exit). For a
  // collider on a body with several solid colliders the pair is ignored only once every
  // collider pair between the two physics objects is.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // Moves every collider and body to its transform now (the step does this too).
  void SyncTransforms();
  // One step of the given length. The frame hook calls it; tests may call it directly.
  void Step(float seconds);
  uint64_t stepCount() const { return stepCount_; }
  size_t proxyCount() const { return proxies_.size(); }
  size_t colliderCount() const { return colliders_.size(); }
  size_t pairCount() const { return pairs_.size(); }

  // ---- used by the components ----
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c, bool sendExits = true);
  void ColliderChanged(Collider& c);  // trigger flag changed
  void ShapeChanged(Collider& c);
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);
  void BodyChanged(Rigidbody& rb, bool rebuild);
  Vector3 BodyVelocity(const Rigidbody& rb);
  void SetBodyVelocity(Rigidbody& rb, const Vector3& v);
  Vector3 BodyAngularVelocity(const Rigidbody& rb);
  void SetBodyAngularVelocity(Rigidbody& rb, const Vector3& w);
  void ApplyImpulse(Rigidbody& rb, const Vector3& impulse, const Vector3& worldPoint);
  void ApplyTorqueImpulse(Rigidbody& rb, const Vector3& torqueImpulse);
  bool BodySleeping(const Rigidbody& rb);
  void SetBodySleeping(Rigidbody& rb, bool sleeping);
  uint32_t AssignId(Collider& c);
  void AddJoint(HingeJoint& j);
  void RemoveJoint(HingeJoint& j);
  float JointAngle(const HingeJoint& j) const;

 protected:
  explicit PhysicsWorld(App& app);

  struct RawContact {
    PhysicsProxy* a = nullptr;
    int partA = 0;
    PhysicsProxy* b = nullptr;
    int partB = 0;
    Vector3 pointOnA, pointOnB;
    Vector3 normalOnB;  // from b towards a
    float distance = 0;
    float impulse = 0;
  };
  struct RawRayHit {
    PhysicsProxy* proxy = nullptr;
    int part = 0;
    float fraction = 0;
    Vector3 normal;
  };
  // Returns whether the hit was taken (a nearest-hit search then prunes farther ones).
  using RayVisitor = std::function<bool(const RawRayHit&)>;

  // ---- the backend ----
  virtual void CreateNative(PhysicsProxy& p) = 0;  // from parts, synced pose, body settings
  virtual void DestroyNative(PhysicsProxy& p) = 0;
  virtual void SetNativePose(PhysicsProxy& p, const Vector3& position,
                             const Quaternion& rotation) = 0;
  virtual void GetNativePose(const PhysicsProxy& p, Vector3& position,
                             Quaternion& rotation) const = 0;
  virtual void UpdateNativeBody(PhysicsProxy& p) = 0;  // mass, drag, gravity, freezes, ...
  virtual Vector3 NativeVelocity(const PhysicsProxy& p) const = 0;
  virtual void SetNativeVelocity(PhysicsProxy& p, const Vector3& v) = 0;
  virtual Vector3 NativeAngularVelocity(const PhysicsProxy& p) const = 0;
  virtual void SetNativeAngularVelocity(PhysicsProxy& p, const Vector3& w) = 0;
  virtual void ApplyNativeImpulse(PhysicsProxy& p, const Vector3& impulse,
                                  const Vector3& relativePoint) = 0;
  virtual void ApplyNativeTorqueImpulse(PhysicsProxy& p, const Vector3& impulse) = 0;
  // Adds to the force and torque of the coming step.
  virtual void ApplyNativeForce(PhysicsProxy& p, const Vector3& force, const Vector3& torque) = 0;
  virtual bool NativeSleeping(const PhysicsProxy& p) const = 0;
  virtual void SetNativeSleeping(PhysicsProxy& p, bool sleeping) = 0;
  virtual void StepNative(float seconds) = 0;
  virtual void CollectContacts(std::vector<RawContact>& out) = 0;
  virtual void RaycastNative(const Vector3& from, const Vector3& to, bool nearestOnly,
                             const RayVisitor& visit) = 0;
  // A hinge between a body's native object and another (or the world when null).
  virtual void CreateNativeJoint(JointProxy& j, PhysicsProxy& body, PhysicsProxy* connected) = 0;
  virtual void DestroyNativeJoint(JointProxy& j) = 0;
  virtual void UpdateNativeJoint(JointProxy& j) = 0;  // limits and motor
  virtual float NativeJointAngle(const JointProxy& j) const = 0;  // degrees

  // Subclass destructors call this: natives must go while the backend still stands.
  void DestroyAllNatives();
  // Whether two proxies may touch at all (the backend's broad phase asks).
  bool ShouldPair(const PhysicsProxy& a, const PhysicsProxy& b) const;
  float stepSeconds() const { return stepSeconds_; }
  // Drag as the per-step factor (1 - drag * step), clamped to [0, 1].
  float DragFactor(float drag) const;

 private:
  using PairKey = std::pair<uint32_t, uint32_t>;
  struct PairState {
    ObjectRef<Collider> a, b;  // a has the lower id
    bool trigger = false;
    bool announced = false;  // its enter was delivered
    uint64_t seenStep = 0;
  };
  struct OrientedPoint {
    PairKey key;
    Collider* a;  // the lower id
    Collider* b;
    bool trigger;
    RawContact contact;  // oriented from b towards a
  };
  enum class EventKind { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    PairKey key;
    bool trigger;
    ObjectRef<Collider> a, b;
    ObjectRef<Rigidbody> bodyA, bodyB;  // as they were when the event was made
  };

  PhysicsProxy& NewProxy(PhysicsProxy::Kind kind);
  void DeleteProxy(PhysicsProxy& p);
  void DestroyNativeOf(PhysicsProxy& p);  // its joints first, then the object
  void SyncJoints();
  void SyncJoint(JointProxy& j);
  void Rebuild(PhysicsProxy& p);
  void BuildParts(PhysicsProxy& p);
  void FlushStructure();
  void MarkDirty(PhysicsProxy& p);
  void Attach(Collider& c);
  void Detach(Collider& c);
  void Rehome(Collider& c);
  void RehomeSubtree(GameObject& root);
  Rigidbody* NearestLiveBody(const Collider& c) const;
  uint64_t ChainSignature(const Collider& c) const;
  PhysicsProxy* BodyProxy(const Rigidbody& rb) const;
  void ApplyPendingForces(PhysicsProxy& p);
  void WriteBack(PhysicsProxy& p);
  void DispatchContacts();
  void Deliver(const Event& e);  // exits
  void DeliverGroup(EventKind kind, size_t group);
  Event MakeEvent(EventKind kind, const PairKey& key, const PairState& s) const;
  void SendToSide(Collider& self, Rigidbody* selfBody, Collider& other, bool trigger,
                  EventKind kind, const Collision* collision);
  Collision MakeCollision(size_t group, bool forA) const;
  Vector3 StartVelocity(const Collider& c) const;

  App* app_;
  uint64_t hookId_ = 0;
  uint64_t sceneListenerId_ = 0;
  Vector3 gravity_ = kDefaultGravity;
  float stepSeconds_ = 0.02f;
  uint64_t stepCount_ = 0;
  uint32_t nextColliderId_ = 1;
  uint32_t nextProxyId_ = 1;
  bool stepping_ = false;
  bool structureDirty_ = false;
  bool loggedMissingScreenRays_ = false;
  std::vector<std::unique_ptr<PhysicsProxy>> proxies_;
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<std::unique_ptr<JointProxy>> joints_;
  std::map<PairKey, PairState> pairs_;
  std::set<PairKey> ignored_;
  std::vector<RawContact> raw_;
  std::vector<OrientedPoint> points_;              // this step's points, grouped by pair
  std::vector<std::pair<size_t, size_t>> groups_;  // [begin, end) into points_
  ScreenRaySource screenRays_;
};

}  // namespace romp
