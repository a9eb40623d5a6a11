// The world as a whole: determinism, one world per app, the null world.
#include <gtest/gtest.h>

#include <cstring>

#include "PhysicsTestSupport.h"

namespace romp {
namespace {

using test::QuietApp;

// Pushes every body in a pattern that depends only on the frame count.
class Shaker : public Component {
 public:
  // The periods are primes, and the product of any two is above 1000 (37 * 53 = 1961), so within
  // RunScene's thousand frames two pushes can coincide only at frame 0. Clock time or random
  // numbers here would break the comparison between runs.
  void Update() override {
    int64_t f = app().time().frameCount();
    if (f % 37 == 0) rb()->AddForce({strength, 300, 0});
    if (f % 53 == 0) rb()->AddForce({0, 0, -strength}, ForceMode::Impulse);
    if (f % 71 == 0) rb()->AddTorque({1, 2, 3}, ForceMode::Impulse);
  }
  Rigidbody* rb() { return GetComponent<Rigidbody>(); }
  float strength = 100;
};

// Works on the bit pattern, so even 0.0 and -0.0 hash differently, which a comparison of floats
// would miss. Multiplying after each XOR makes the result depend on the order of the values, so
// callers must feed them in a fixed order. Unsigned overflow wraps and is well defined.
uint64_t Hash(uint64_t h, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return (h ^ bits) * 1099511628211ull;
}

struct RunResult {
  uint64_t hash = 1469598103934665603ull;
  float spread = 0;  // how far the bodies moved, to show the scene is not idle
};

// Builds the whole scene in an App of its own, runs it and folds the final poses into a hash. Only
// the strength differs between calls, so equal strengths must give equal hashes, and nothing may
// leak from one run into the next.
RunResult RunScene(float strength) {
  App app(QuietApp());
  PhysicsWorld& world = PhysicsWorld::Of(app);
  world.SetGravity({0, -12.81f, 0});
  std::vector<GameObject*> bodies;
  {
    SceneManager::BuildScope scope(app.scenes());
    GameObject* ground = app.CreateObject("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({30, 1, 30});
    for (int i = 0; i < 6; ++i) {
      GameObject* step = app.CreateObject("Step");
      step->transform().SetPosition({i * 2.0f - 5, 0.5f * i, 3});
      step->transform().SetEulerAngles({0, i * 15.0f, 5});
      step->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 2});
    }
    for (int i = 0; i < 12; ++i) {
      GameObject* o = app.CreateObject("Body" + std::to_string(i));
      // Columns come from i % 4 and rows from the integer division i / 4, while the height rises
      // with every body so that none start at the same level. Body 5 starts at x = -0.5, y = 6.5,
      // z = 1.5.
      o->transform().SetPosition({(i % 4) * 1.5f - 2, 3 + i * 0.7f, (i / 4) * 1.5f});
      // The shapes take turns, four bodies of each, so the run covers contacts between different
      // kinds of collider.
      if (i % 3 == 0) o->AddComponent<SphereCollider>()->SetRadius(0.4f);
      if (i % 3 == 1) o->AddComponent<BoxCollider>()->SetSize({0.8f, 0.6f, 1});
      if (i % 3 == 2) o->AddComponent<CapsuleCollider>()->SetHeight(1.5f);
      auto* rb = o->AddComponent<Rigidbody>();
      rb->SetMass(1 + i * 0.5f);
      rb->SetDrag(i % 2 ? 0.1f : 0);
      o->AddComponent<Shaker>()->strength = strength;
      bodies.push_back(o);
    }
  }
  std::vector<Vector3> start;
  for (GameObject* o : bodies) start.push_back(o->transform().position());
  for (int i = 0; i < 1000; ++i) app.Frame(0.02);
  // Each frame of 0.02 s has to make exactly one step. Otherwise the hashes would compare runs of
  // some other length than the test's name says.
  EXPECT_EQ(world.stepCount(), 1000u);
  RunResult r;
  for (size_t i = 0; i < bodies.size(); ++i) {
    Vector3 p = bodies[i]->transform().position();
    Quaternion q = bodies[i]->transform().rotation();
    // Position and rotation both count, so two runs that differ only in a body's spin still get
    // different hashes.
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) r.hash = Hash(r.hash, v);
    r.spread += Vector3::Distance(p, start[i]);
  }
  return r;
}

TEST(WorldTest, SameSceneAndInputsGiveBitwiseEqualPosesAfterAThousandSteps) {
  RunResult a = RunScene(100);
  RunResult b = RunScene(100);
  EXPECT_EQ(a.hash, b.hash);
  // The spread is a sum over twelve bodies, so the bound asks for more than one unit each on
  // average. Without it, two scenes where nothing moves would pass as equal.
  EXPECT_GT(a.spread, 12.0f) << "the bodies fell and were pushed around";
  RunResult c = RunScene(101);
  EXPECT_NE(a.hash, c.hash) << "the hash sees a small change of input";
}

// Gravity and colliders set in one app must not show in the other. The rays are cast without
// running a frame, so a new collider has to be open to queries at once.
TEST(WorldTest, EachAppHasItsOwnWorld) {
  App a(QuietApp("a"));
  App b(QuietApp("b"));
  PhysicsWorld::Of(a).SetGravity({0, -30, 0});
  EXPECT_EQ(PhysicsWorld::Of(b).gravity(), (Vector3{0, -9.81f, 0}));
  GameObject* box = a.CreateObject("Box");
  box->AddComponent<BoxCollider>();
  EXPECT_TRUE(PhysicsWorld::Of(a).Raycast({0, 5, 0}, {0, -1, 0}));
  EXPECT_FALSE(PhysicsWorld::Of(b).Raycast({0, 5, 0}, {0, -1, 0}));
  EXPECT_EQ(&PhysicsWorld::Of(a), PhysicsWorld::Find(a));
}

// Sets the world gravity at its set-up, as a level's character does.
class GravityAtSetUp : public Component {
 public:
  Vector3 gravity;
  // The builder assigns the gravity after AddComponent has returned, so the expected value can
  // come out only if Awake runs later than that assignment.
  void Awake() override { PhysicsWorld::Of(app()).SetGravity(gravity); }
};

GameObject* FallingBall(App& app) {
  GameObject* o = app.CreateObject("Ball");
  o->transform().SetPosition({0, 10, 0});
  o->AddComponent<SphereCollider>();
  o->AddComponent<Rigidbody>();
  return o;
}

// The order of loads matters: it covers each custom gravity followed by the plain scene, the two
// custom ones following each other both ways, and a scene loaded twice running. A value left over
// from the previous scene would show in the plain rows.
TEST(WorldTest, GravityGoesBackToTheDefaultOnEverySceneLoad) {
  const Vector3 heavy{0, -30, 0}, light{0, -12.81f, 0}, normal = PhysicsWorld::kDefaultGravity;
  App app(QuietApp());
  PhysicsWorld& world = PhysicsWorld::Of(app);
  app.scenes().AddScene(0, "Heavy", [&](App& a) {
    PhysicsWorld::Of(a).SetGravity(heavy);  // set by the builder
    FallingBall(a);
  });
  app.scenes().AddScene(1, "Light", [&](App& a) {
    FallingBall(a)->AddComponent<GravityAtSetUp>()->gravity = light;  // set at set-up
  });
  app.scenes().AddScene(2, "Plain", [](App& a) { FallingBall(a); });

  struct Load {
    int scene;
    Vector3 gravity;
  };
  const Load loads[] = {{0, heavy}, {2, normal}, {1, light}, {2, normal}, {0, heavy},
                        {1, light}, {0, heavy},  {0, heavy}, {2, normal}};
  for (size_t i = 0; i < std::size(loads); ++i) {
    SCOPED_TRACE(testing::Message() << "load " << i << " of scene " << loads[i].scene);
    ASSERT_TRUE(app.scenes().LoadScene(loads[i].scene));
    // Checked before any frame, so both the builder's value and the one set in Awake must be in
    // force when LoadScene returns.
    EXPECT_EQ(world.gravity(), loads[i].gravity);
    // The scene's ball falls by that gravity: 10 steps of 0.02 s.
    for (int f = 0; f < 10; ++f) app.Frame(test::kStep);
    auto* ball = app.scenes().FindObjectOfType<Rigidbody>();
    ASSERT_NE(ball, nullptr);
    // Ten steps of 0.02 s make 0.2 s of fall: -30 gives a velocity of -6, and the default -9.81
    // gives -1.962.
    EXPECT_NEAR(ball->velocity().y, loads[i].gravity.y * 0.2f, 1e-3f);
  }
}

TEST(WorldTest, TimeScaleZeroStopsPhysics) {
  App app(QuietApp());
  GameObject* o = app.CreateObject("Ball");
  o->AddComponent<SphereCollider>();
  o->AddComponent<Rigidbody>();
  app.time().SetTimeScale(0);
  for (int i = 0; i < 10; ++i) app.Frame(0.02);
  // Exact equality is right here: with no step taken, nothing has written to the position, so
  // there is no rounding to allow for.
  EXPECT_EQ(o->transform().position(), Vector3::Zero());
  EXPECT_EQ(PhysicsWorld::Of(app).stepCount(), 0u);
}

// The backend is installed before any component is added. Velocity and impulses still work as
// plain state, so an impulse of 2 on the default mass takes x from 1 to 3, but frames never turn
// that velocity into movement.
TEST(WorldTest, NullWorldKeepsComponentsWorkingWithoutSimulating) {
  App app(QuietApp());
  PhysicsWorld& world = PhysicsWorld::Install(app, PhysicsBackend::Null);
  EXPECT_EQ(world.backend(), PhysicsBackend::Null);
  std::vector<std::string> journal;
  GameObject* ground = app.CreateObject("Ground");
  ground->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
  ground->AddComponent<test::ContactRecorder>(&journal, "G");
  GameObject* o = app.CreateObject("Ball");
  o->transform().SetPosition({0, 0.5f, 0});
  o->AddComponent<SphereCollider>();
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetVelocity({1, 2, 3});
  EXPECT_EQ(rb->velocity(), (Vector3{1, 2, 3}));
  rb->AddForce({2, 0, 0}, ForceMode::Impulse);
  EXPECT_EQ(rb->velocity(), (Vector3{3, 2, 3}));
  for (int i = 0; i < 20; ++i) app.Frame(0.02);
  EXPECT_EQ(o->transform().position(), (Vector3{0, 0.5f, 0}));
  // The ball overlaps the ground box, whose top is at y = 0.5, so a simulating world would have
  // reported a contact. The ray below also points straight at the box and still finds nothing.
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(world.Raycast({0, 5, 0}, {0, -1, 0}));
  EXPECT_EQ(world.colliderCount(), 2u);
}

// All the objects stay at the origin when created, so they overlap and the app goes down while
// pairs exist. Each of the five roots brings a box and a child trigger, hence 10 colliders.
// Nothing is asserted after the reset; the test is that the teardown completes.
TEST(WorldTest, ShutdownWithLiveBodiesIsClean) {
  auto app = std::make_unique<App>(QuietApp());
  for (int i = 0; i < 5; ++i) {
    GameObject* o = app->CreateObject("B");
    o->AddComponent<BoxCollider>();
    o->AddComponent<Rigidbody>();
    GameObject* child = app->CreateObject("T", o);
    child->AddComponent<SphereCollider>()->SetIsTrigger(true);
  }
  for (int i = 0; i < 5; ++i) app->Frame(0.02);
  EXPECT_EQ(PhysicsWorld::Of(*app).colliderCount(), 10u);
  app.reset();  // destroys the objects, which leave the world, then the world
}

}  // namespace
}  // namespace romp
