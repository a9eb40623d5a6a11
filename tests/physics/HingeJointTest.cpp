#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PhysicsTestSupport.h"
#include "physics/HingeJoint.h"

namespace romp::test {
namespace {

// Turning speed about a world axis, degrees per second.
float SpinAbout(const Rigidbody& rb, const Vector3& axis) {
  return Vector3::Dot(rb.angularVelocity(), axis) * Mathf::kRad2Deg;
}

// A 2 × 0.2 × 1 door whose left edge is hinged to the world, no gravity.
struct Door {
  PhysicsScene s;
  GameObject* door;
  Rigidbody* body;
  HingeJoint* hinge;

  explicit Door(const Vector3& axis = Vector3::Up()) {
    s.world.SetGravity(Vector3::Zero());
    door = s.Box("Door", {1, 1, 0}, {2, 0.2f, 1});
    body = door->AddComponent<Rigidbody>();
    body->SetAngularDrag(0);
    hinge = door->AddComponent<HingeJoint>();
    hinge->anchor = {-1, 0, 0};
    hinge->axis = axis;
  }
};

TEST(HingeJointTest, LimitsStopABodyPushedPastThem) {
  struct Case {
    float torque;  // about the hinge axis, every frame
    float limit;   // where it must stop
  };
  const Case cases[] = {{20, 45}, {-20, -30}, {200, 45}};
  for (const Case& c : cases) {
    Door d;
    d.hinge->useLimits = true;
    d.hinge->limits = {-30, 45};
    std::string label = "torque " + std::to_string(c.torque);
    for (int i = 0; i < 150; ++i) {
      d.body->AddTorque(Vector3::Up() * c.torque);
      d.s.Frames(1);
    }
    EXPECT_NEAR(d.hinge->angle(), c.limit, 2) << label;
    // The body itself, not just the reading: turned by the limit about the hinge line.
    Quaternion want = Quaternion::AngleAxis(c.limit, Vector3::Up());
    EXPECT_NEAR(Quaternion::Angle(d.door->transform().rotation(), want), 0, 2.5f) << label;
    Vector3 edge = d.door->transform().TransformPoint({-1, 0, 0});
    EXPECT_NEAR((edge - Vector3{0, 1, 0}).Magnitude(), 0, 0.02f) << label;
    EXPECT_NEAR(SpinAbout(*d.body, Vector3::Up()), 0, 5) << label;
  }
}

TEST(HingeJointTest, WithoutLimitsTheSamePushTurnsPastThem) {
  Door d;
  for (int i = 0; i < 60; ++i) {
    d.body->AddTorque(Vector3::Up() * 20);
    d.s.Frames(1);
  }
  EXPECT_GT(d.hinge->angle(), 60);
}

TEST(HingeJointTest, MotorTurnsAtItsTargetSpeedInItsDirection) {
  const float targets[] = {90, -180, 30};
  for (float target : targets) {
    Door d(Vector3::Forward());
    d.hinge->anchor = Vector3::Zero();  // a wheel on its centre
    d.hinge->useMotor = true;
    d.hinge->motor = {target, 100};
    d.s.Frames(50);
    std::string label = "target " + std::to_string(target);
    EXPECT_NEAR(d.hinge->velocity(), target, 2) << label;
    EXPECT_NEAR(SpinAbout(*d.body, Vector3::Forward()), target, 2) << label;
    // One more second at the target speed turns it by that many degrees.
    float before = d.hinge->angle();
    Quaternion start = d.door->transform().rotation();
    d.s.Frames(10);
    float turned = Mathf::DeltaAngle(before, d.hinge->angle());
    EXPECT_NEAR(turned, target * 0.2f, 1) << label;
    Quaternion want = Quaternion::AngleAxis(turned, Vector3::Forward()) * start;
    EXPECT_NEAR(Quaternion::Angle(d.door->transform().rotation(), want), 0, 0.5f) << label;
  }
}

TEST(HingeJointTest, MotorForceBoundsTheTurn) {
  // A weak motor against a strong push loses: the body turns the other way.
  Door d(Vector3::Forward());
  d.hinge->anchor = Vector3::Zero();
  d.hinge->useMotor = true;
  d.hinge->motor = {90, 0.5f};
  for (int i = 0; i < 50; ++i) {
    d.body->AddTorque(Vector3::Forward() * -20);
    d.s.Frames(1);
  }
  EXPECT_LT(d.hinge->velocity(), 0);
}

TEST(HingeJointTest, TurnsOnlyAboutItsAxisAndKeepsItsAnchor) {
  const Vector3 axes[] = {Vector3::Right(), Vector3::Up(), Vector3::Forward(),
                          Vector3{1, 1, 0}.Normalized()};
  for (const Vector3& axis : axes) {
    Door d(axis);
    std::string label = "axis " + std::to_string(axis.x) + "," + std::to_string(axis.y) + "," +
                        std::to_string(axis.z);
    for (int i = 0; i < 25; ++i) {
      d.body->AddTorque({3, -4, 5});  // about every axis at once
      d.body->AddForce({0, 10, 10});
      d.s.Frames(1);
    }
    float degrees;
    Vector3 turnAxis;
    d.door->transform().rotation().ToAngleAxis(degrees, turnAxis);
    EXPECT_GT(degrees, 3) << label;
    EXPECT_NEAR(std::abs(Vector3::Dot(turnAxis, axis)), 1, 2e-3f) << label;
    Vector3 w = d.body->angularVelocity();
    EXPECT_NEAR((w - axis * Vector3::Dot(w, axis)).Magnitude(), 0, 0.02f) << label;
    Vector3 anchor = d.door->transform().TransformPoint({-1, 0, 0});
    EXPECT_NEAR((anchor - Vector3{0, 1, 0}).Magnitude(), 0, 0.02f) << label;
    EXPECT_NEAR(d.hinge->angle(), degrees * Mathf::Sign(Vector3::Dot(turnAxis, axis)), 0.5f)
        << label;
  }
}

TEST(HingeJointTest, PendulumOnAConnectedBodySwingsInItsPlane) {
  PhysicsScene s;
  GameObject* beam = s.Box("Beam", {0, 3, 0}, {4, 0.2f, 0.2f});
  auto* beamBody = beam->AddComponent<Rigidbody>();
  beamBody->SetIsKinematic(true);
  GameObject* bob = s.Ball("Bob", {2, 3, 0}, 0.2f);
  auto* hinge = bob->AddComponent<HingeJoint>();
  hinge->connectedBody = beamBody;
  hinge->anchor = {-2, 0, 0};  // the beam's centre
  hinge->axis = Vector3::Forward();
  float lowest = 3;
  for (int i = 0; i < 100; ++i) {
    s.Frames(1);
    Vector3 p = bob->transform().position();
    lowest = std::min(lowest, p.y);
    ASSERT_NEAR((p - Vector3{0, 3, 0}).Magnitude(), 2, 0.03f) << "frame " << i;
    ASSERT_NEAR(p.z, 0, 1e-3f) << "frame " << i;
  }
  EXPECT_LT(lowest, 1.1f);  // it swung down through the bottom
  // The kinematic beam carries the hinge: moving it moves the pivot.
  for (int i = 1; i <= 50; ++i) {
    beam->transform().SetPosition({0, 3 + 0.04f * i, 0});
    s.Frames(1);
  }
  EXPECT_NEAR((bob->transform().position() - Vector3{0, 5, 0}).Magnitude(), 2, 0.05f);
}

TEST(HingeJointTest, KeepsTheZeroOfItsAngleWhenItsBodyIsRebuilt) {
  Door d;
  d.hinge->useMotor = true;
  d.hinge->motor = {90, 100};
  d.s.Frames(25);
  d.hinge->useMotor = false;
  d.body->SetAngularVelocity(Vector3::Zero());
  d.body->SetVelocity(Vector3::Zero());  // the centre moves round the hinge too
  d.s.Frames(1);
  float before = d.hinge->angle();
  ASSERT_GT(before, 20);
  ASSERT_NEAR(d.hinge->velocity(), 0, 0.5f);
  // A second collider rebuilds the body's native object, and with it the joint.
  d.s.Box("Knob", d.door->transform().TransformPoint({0.8f, 0, 0.6f}), {0.1f, 0.1f, 0.1f}, d.door);
  d.s.Frames(1);
  EXPECT_TRUE(d.hinge->isHolding());
  EXPECT_NEAR(d.hinge->angle(), before, 1);
}

TEST(HingeJointTest, LetsGoWhileABodyIsMissingAndSaysWhy) {
  PhysicsScene s;
  GameObject* lone = s.Box("Lone", {0, 1, 0}, {1, 1, 1});
  auto* orphan = lone->AddComponent<HingeJoint>();
  s.Frames(1);
  EXPECT_FALSE(orphan->isHolding());
  EXPECT_TRUE(s.app.log().ContainsError("HingeJoint on 'Lone' needs a Rigidbody"));

  // A lamp hanging from a fixed hook holds still until the hook goes.
  GameObject* hook = s.Ball("Hook", {5, 3, 0});
  hook->GetComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* lamp = s.Ball("Lamp", {5, 1, 0});
  auto* hinge = lamp->AddComponent<HingeJoint>();
  hinge->connectedBody = hook->GetComponent<Rigidbody>();
  hinge->anchor = {0, 2, 0};
  s.Frames(20);
  EXPECT_TRUE(hinge->isHolding());
  EXPECT_NEAR(lamp->transform().position().y, 1, 0.02f);
  s.app.Destroy(hook);
  s.Frames(20);
  EXPECT_FALSE(hinge->isHolding());
  EXPECT_EQ(hinge->angle(), 0);
  EXPECT_LT(lamp->transform().position().y, 0.5f);
}

}  // namespace
}  // namespace romp::test
