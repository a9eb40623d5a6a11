// Bodies: resting heights, forces and impulses, kinematic switch, freezes, gravity, transforms.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestSupport.h"

namespace romp {
namespace {

using test::kStep;
using test::PhysicsScene;

// The expected value is compared with the transform's y. A box 2 high or a capsule of height 2,
// caps included, rests with its centre at 1; moving the capsule's centre up by 1 puts the origin
// at 1 - 1 = 0.
struct RestCase {
  const char* name;
  float expectedY;  // centre height on a floor whose top is y = 0
  void (*add)(GameObject*);
};

TEST(BodyTest, DroppedBodiesComeToRestOnTheFloorAtTheirHeight) {
  const RestCase cases[] = {
      {"sphere r0.5", 0.5f,
       [](GameObject* o) { o->AddComponent<SphereCollider>()->SetRadius(0.5f); }},
      {"box 1x2x1", 1.0f,
       [](GameObject* o) {
         o->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
       }},
      {"capsule h2 r0.5", 1.0f,
       [](GameObject* o) {
         auto* c = o->AddComponent<CapsuleCollider>();
         c->SetRadius(0.5f);
         c->SetHeight(2);
       }},
      {"capsule centred at 1, origin at the feet", 0.0f,
       [](GameObject* o) {
         auto* c = o->AddComponent<CapsuleCollider>();
         c->SetHeight(2);
         c->SetCenter({0, 1, 0});
       }},
  };
  for (const RestCase& rc : cases) {
    SCOPED_TRACE(rc.name);
    PhysicsScene s;
    s.Ground();
    GameObject* o = s.app.CreateObject("Body");
    o->transform().SetPosition({0, 4, 0});
    rc.add(o);
    auto* rb = o->AddComponent<Rigidbody>();
    // Without this the tall shapes could tip over and settle at another height.
    rb->SetFreezeRotation(true);
    // 250 steps of 0.02 s give 5 s for the fall from y = 4 and for any bounce to die out.
    s.Frames(250);
    EXPECT_NEAR(o->transform().position().y, rc.expectedY, 0.02f);
    EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
  }
}

// Jumps from Update when armed, like the walking character: vertical speed to 0, then a force.
class Jumper : public Component {
 public:
  // The flag is cleared first, so one arming gives one jump. SetVelocity acts at once and drops
  // any falling speed, while the force stays pending until the next physics step.
  void Update() override {
    if (!armed) return;
    armed = false;
    auto* rb = GetComponent<Rigidbody>();
    Vector3 v = rb->velocity();
    rb->SetVelocity({v.x, 0, v.z});
    rb->AddForce({0, force, 0});
  }
  bool armed = false;
  float force = 4500;
};

TEST(BodyTest, ContinuousForceFromUpdateActsOnceAtTheNextStep) {
  PhysicsScene s;
  const float mass = 20;
  GameObject* o = s.Ball("Jumper", {0, 10, 0});
  auto* rb = o->GetComponent<Rigidbody>();
  rb->SetMass(mass);
  auto* jumper = o->AddComponent<Jumper>();
  s.Frames(1);
  // Clears the speed gained in the first frame, which served to bring the ball and its jumper into
  // the running scene.
  rb->SetVelocity(Vector3::Zero());
  jumper->armed = true;
  s.Frames(1);  // Update adds the force after this frame's step
  // Exactly 0, because Update runs after the step and wipes out the gravity that step added.
  EXPECT_EQ(rb->velocity().y, 0) << "a continuous force waits for the next step";
  float before = rb->velocity().y;
  float startY = o->transform().position().y;
  s.Frames(1);
  const float g = s.world.gravity().y;
  // 4500 * 0.02 / 20 gives a kick of 4.5 m/s; gravity of the same step is added in the check
  // below.
  const float expectedKick = 4500 * static_cast<float>(kStep) / mass;
  EXPECT_NEAR(rb->velocity().y - before, expectedKick + g * kStep, 1e-4f);
  float v1 = rb->velocity().y;
  s.Frames(1);
  EXPECT_NEAR(rb->velocity().y - v1, g * kStep, 1e-4f) << "the force acted only once";

  float apex = o->transform().position().y;
  // Climbs until the speed turns downward; the limit of 200 frames ends the loop if that does not
  // happen.
  for (int i = 0; i < 200 && rb->velocity().y > 0; ++i) {
    s.Frames(1);
    apex = std::max(apex, o->transform().position().y);
  }
  // Height from v² / 2g: 4.5² is 20.25, which at g = -9.81 gives about 1.03 m. The tolerance of
  // 4.5 * 0.02 = 0.09 m is one step's travel at take-off, since the motion advances in whole
  // steps.
  float expectedApex = expectedKick * expectedKick / (2 * -g);
  EXPECT_NEAR(apex - startY, expectedApex, expectedKick * kStep);
}

TEST(BodyTest, VelocityWritesAndImpulsesActAtOnce) {
  struct Case {
    const char* name;
    void (*act)(Rigidbody&);
    Vector3 expected;  // velocity read straight after, mass 2, starting at rest
  };
  // With mass 2, an impulse of 4 gives a speed of 2, while VelocityChange gives its 3 whatever the
  // mass. The two modes that wait must still read 0, as no step runs between the call and the
  // reading.
  const Case cases[] = {
      {"SetVelocity",
       [](Rigidbody& rb) {
         rb.SetVelocity({1, 2, 3});
       },
       {1, 2, 3}},
      {"Impulse",
       [](Rigidbody& rb) {
         rb.AddForce({4, 0, 0}, ForceMode::Impulse);
       },
       {2, 0, 0}},
      {"VelocityChange",
       [](Rigidbody& rb) {
         rb.AddForce({0, 3, 0}, ForceMode::VelocityChange);
       },
       {0, 3, 0}},
      {"Force waits",
       [](Rigidbody& rb) {
         rb.AddForce({0, 1000, 0});
       },
       {0, 0, 0}},
      {"Acceleration waits",
       [](Rigidbody& rb) {
         rb.AddForce({0, 1000, 0}, ForceMode::Acceleration);
       },
       {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    GameObject* o = s.Ball("B", {0, 5, 0});
    auto* rb = o->GetComponent<Rigidbody>();
    rb->SetMass(2);
    // Otherwise the frame below would leave a falling speed in every reading.
    rb->SetUseGravity(false);
    s.Frames(1);
    c.act(*rb);
    Vector3 v = rb->velocity();
    EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-5f);
  }
}

TEST(BodyTest, AccelerationModeIgnoresMass) {
  PhysicsScene s;
  GameObject* o = s.Ball("B", {0, 5, 0});
  auto* rb = o->GetComponent<Rigidbody>();
  rb->SetMass(7);
  rb->SetUseGravity(false);
  s.Frames(1);
  rb->AddForce({10, 0, 0}, ForceMode::Acceleration);
  s.Frames(1);
  // 10 * 0.02 = 0.2 m/s; dividing by the mass of 7 would leave only about 0.03.
  EXPECT_NEAR(rb->velocity().x, 10 * kStep, 1e-5f);
}

TEST(BodyTest, KinematicSwitchBothWays) {
  PhysicsScene s;
  GameObject* o = s.Ball("B", {0, 10, 0});
  auto* rb = o->GetComponent<Rigidbody>();
  s.Frames(20);
  // Makes sure there is a real falling speed for the switch to clear.
  ASSERT_LT(rb->velocity().y, -1);

  rb->SetIsKinematic(true);
  EXPECT_EQ(rb->velocity(), Vector3::Zero());
  float heldY = o->transform().position().y;
  s.Frames(20);
  EXPECT_EQ(o->transform().position().y, heldY) << "a kinematic body does not fall";
  o->transform().SetPosition({3, 8, 0});
  s.Frames(5);
  EXPECT_EQ(o->transform().position(), (Vector3{3, 8, 0})) << "it follows its transform";

  rb->SetIsKinematic(false);
  s.Frames(1);
  // One step of gravity and nothing more: the speed from before the switch must not come back.
  EXPECT_NEAR(rb->velocity().y, s.world.gravity().y * kStep, 1e-4f) << "dynamic again, from rest";
  s.Frames(20);
  // A fall of over half a metre from y = 8 within 21 steps, 0.42 s, shows that the body really
  // moves again.
  EXPECT_LT(o->transform().position().y, 7.5f);
}

TEST(BodyTest, KinematicBodyMovedByTransformPushesDynamicBodies) {
  PhysicsScene s;
  s.Ground();
  GameObject* pusher = s.Box("Pusher", {-3, 0.5f, 0}, {1, 1, 1});
  pusher->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* ball = s.Ball("Ball", {0, 0.5f, 0});
  s.Frames(20);
  // 0.1 m per step is 5 m/s. The pusher goes from x = -3 to 2, so its front face ends at 2.5 and a
  // ball pushed ahead of it has its centre near 3 or beyond.
  for (int i = 0; i < 50; ++i) {
    pusher->transform().Translate({0.1f, 0, 0}, Space::World);
    s.Frames(1);
  }
  EXPECT_GT(ball->transform().position().x, 2.0f);
}

// A kinematic body put somewhere far in one go (a remote player's copy that respawns or goes
// through a portal) arrives still: it must not hit what stands there with the speed of the jump.
TEST(BodyTest, AKinematicBodyPutFarAwayInOneGoArrivesWithoutTheJumpsSpeed) {
  PhysicsScene s;
  s.Ground();
  GameObject* copy = s.Box("Copy", {-40, 0.5f, 0}, {1, 1, 1});
  copy->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* ball = s.Ball("Ball", {0.9f, 0.5f, 0});
  s.Frames(20);
  // 40 m in one step would count as 2000 m/s if the speed were taken from the move. The box's face
  // lands at x = 0.5 and the ball's near side is at 0.4, so only the 0.1 m overlap should push it.
  copy->transform().SetPosition({0, 0.5f, 0});  // overlapping the ball a little
  s.Frames(30);
  EXPECT_LT(ball->GetComponent<Rigidbody>()->velocity().Magnitude(), 5.0f);
  EXPECT_LT(ball->transform().position().x, 3.0f) << "pushed aside, not thrown";
}

TEST(BodyTest, FreezesHoldAxesAndCanBeReleasedAtRunTime) {
  PhysicsScene s;
  GameObject* o = s.app.CreateObject("B");
  o->transform().SetPosition({0, 5, 0});
  o->AddComponent<BoxCollider>();
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
  s.Frames(1);

  // The velocity and force both push along the frozen x, and the torque against the frozen
  // rotation; z alone is free and covers about 5 * 0.2 s = 1 m.
  rb->SetVelocity({5, 0, 5});
  rb->AddTorque({0, 10, 0}, ForceMode::Impulse);
  rb->AddForce({50, 0, 0});
  s.Frames(10);
  EXPECT_EQ(o->transform().position().x, 0) << "x is frozen";
  EXPECT_GT(o->transform().position().z, 0.5f) << "z is free";
  EXPECT_EQ(rb->angularVelocity(), Vector3::Zero());
  EXPECT_EQ(o->transform().rotation(), Quaternion::Identity());

  rb->SetConstraints(RigidbodyConstraints::None);
  // Speed and torque are given afresh, since the frozen axes kept nothing of the earlier ones.
  rb->SetVelocity({5, 0, 0});
  rb->AddTorque({0, 10, 0}, ForceMode::Impulse);
  s.Frames(10);
  EXPECT_GT(o->transform().position().x, 0.5f);
  EXPECT_GT(std::abs(rb->angularVelocity().y), 0.1f);
  EXPECT_NE(o->transform().rotation(), Quaternion::Identity());
}

TEST(BodyTest, GravityChangeAtRunTimeWakesAndMovesBodies) {
  PhysicsScene s;
  s.Ground();
  GameObject* ball = s.Ball("Ball", {0, 0.5f, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  // 6 s at rest, long enough for the solver to put the ball to sleep; a sleeping body is not
  // integrated, so new gravity has to wake it.
  s.Frames(300);
  ASSERT_TRUE(rb->IsSleeping()) << "a body at rest falls asleep";

  // Gravity now points up, so a ball that wakes must leave the floor: 32 steps at 5 m/s² lift it
  // by about 1 m from 0.5.
  s.world.SetGravity({0, 5, 0});
  s.Frames(1);
  EXPECT_FALSE(rb->IsSleeping());
  // Measured after the waking frame, so the difference covers exactly one step: 5 * 0.02 = 0.1
  // m/s.
  float v = rb->velocity().y;
  s.Frames(1);
  EXPECT_NEAR(rb->velocity().y - v, 5 * kStep, 1e-4f);
  s.Frames(30);
  EXPECT_GT(ball->transform().position().y, 1.0f);

  rb->SetUseGravity(false);
  v = rb->velocity().y;
  s.Frames(5);
  EXPECT_FLOAT_EQ(rb->velocity().y, v) << "a body that ignores gravity keeps its speed";
}

// Moves its object by a fixed step every frame, like an animation.
class Mover : public Component {
 public:
  void Update() override { transform().Translate(step, Space::World); }
  Vector3 step;
};

TEST(BodyTest, DynamicBodyParentedToAMovingObjectRidesWithIt) {
  PhysicsScene s;
  s.Ground();
  GameObject* platform = s.Box("Platform", {0, 0.25f, 0}, {3, 0.5f, 3});
  GameObject* ball = s.Ball("Rider", {0, 1.0f, 0});
  // Stops the ball from rolling, so its place on the platform depends on the ride alone.
  ball->GetComponent<Rigidbody>()->SetFreezeRotation(true);
  ball->transform().SetParent(&platform->transform());
  s.Frames(50);
  // The platform's top is at 0.25 + 0.25 = 0.5, and the ball's radius adds another 0.5.
  ASSERT_NEAR(ball->transform().position().y, 1.0f, 0.03f);

  // Added only after the ball has settled. 50 frames of 0.02 m move the platform to x = 1, and the
  // rider may differ by at most 0.05 m.
  platform->AddComponent<Mover>()->step = {0.02f, 0, 0};
  s.Frames(50);
  EXPECT_NEAR(ball->transform().position().x, platform->transform().position().x, 0.05f);
  EXPECT_NEAR(platform->transform().position().x, 1.0f, 1e-3f);
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.03f) << "still on top of the platform";
}

TEST(BodyTest, TeleportThroughTheTransformIsFollowedAtTheNextStep) {
  PhysicsScene s;
  s.Ground();
  GameObject* ball = s.Ball("Ball", {0, 0.5f, 0});
  auto* rb = ball->GetComponent<Rigidbody>();
  s.Frames(50);
  ball->transform().SetPosition({5, 3, 0});
  rb->SetVelocity(Vector3::Zero());
  // One step from rest falls only a few millimetres, so y ends just under 3. A body still at its
  // old place, or left asleep after the move, would fail one of these checks.
  s.Frames(1);
  EXPECT_NEAR(ball->transform().position().x, 5, 1e-4f);
  EXPECT_LT(ball->transform().position().y, 3);
  EXPECT_GT(ball->transform().position().y, 2.9f);
  s.Frames(150);
  EXPECT_NEAR(ball->transform().position().x, 5, 1e-3f);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

TEST(BodyTest, IgnoredPairPassesThrough) {
  PhysicsScene s;
  s.Ground();
  GameObject* shelf = s.Box("Shelf", {0, 2, 0}, {2, 0.2f, 2});
  GameObject* ball = s.Ball("Ball", {0, 4, 0});
  s.world.IgnoreCollision(*ball->GetComponent<Collider>(), *shelf->GetComponent<Collider>());
  // Asked with the arguments swapped: the ignored pair has no order.
  EXPECT_TRUE(s.world.GetIgnoreCollision(*shelf->GetComponent<Collider>(),
                                         *ball->GetComponent<Collider>()));
  s.Frames(150);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << "fell through the shelf";

  GameObject* other = s.Ball("Other", {0, 4, 0});
  s.Frames(150);
  // The shelf's top is at 2 + 0.1 = 2.1, and the radius adds 0.5. A second ball landing there
  // shows that the pair is ignored, not the shelf as a whole.
  EXPECT_NEAR(other->transform().position().y, 2.6f, 0.03f) << "others still land on it";
}

TEST(BodyTest, CollidersAddedToABodyLaterJoinIt) {
  PhysicsScene s;
  s.Ground();
  GameObject* o = s.app.CreateObject("Body");
  o->transform().SetPosition({0, 3, 0});
  auto* rb = o->AddComponent<Rigidbody>();
  rb->SetFreezeRotation(true);
  s.Frames(5);
  // Added after the body has already run five steps without a collider, so the new shape must
  // reach an existing body through the parent.
  GameObject* foot = s.app.CreateObject("Foot", o);
  foot->transform().SetLocalPosition({0, -1, 0});
  foot->AddComponent<SphereCollider>()->SetRadius(0.25f);
  s.Frames(200);
  EXPECT_EQ(foot->GetComponent<Collider>()->attachedRigidbody(), rb);
  // The foot's centre is 1 below the origin and its radius is 0.25, so the body stops at 1 + 0.25.
  EXPECT_NEAR(o->transform().position().y, 1.25f, 0.02f) << "rests on the child's sphere";
}

}  // namespace
}  // namespace romp
