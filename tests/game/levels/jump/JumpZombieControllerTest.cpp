/*
 * Drives the jump climber with keys, clicks and single frames, and checks its steering, hops,
 * jumps, riding, revival and the look of another player's copy. Most tests lay a box under the
 * character, let a second pass so the start hop is over, then feed input and step on. A frame runs
 * the app, physics included, and then the shell's control, so a push given by the control shows in
 * the motion one frame later. The copy tests instead move a second character by hand and watch its
 * animator and lean.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/Tags.h"
#include "game/levels/jump/JumpClimbFixture.h"
#include "physics/CapsuleCollider.h"

namespace romp::game {
namespace {

using test_jump::Climb;
using test_jump::kStep;

// Standing on a floor whose top is y = 0, the start hop done.
struct Standing : Climb {
  // The box is 1 high around -0.5, which puts its top at 0, and it reaches from -10 to 10 along z.
  // The hop leaves at 3 units/s and is back after 2 × 3 / 12.81 = 0.47 s, so one second is enough.
  Standing() {
    Box("Floor", {0, -0.5f, 0}, {4, 1, 20});
    Seconds(1);
  }
};

TEST(JumpClimber, SteeringAddsKeysAndTiltAndTiltIsFullAtAQuarterOfGravity) {
  struct Case {
    float axis, tiltX, speed;
  };
  // The speeds fit 7 × (axis + 4 × tilt, the tilt part held to [-1, 1]): a tilt of 0.1 gives 7 ×
  // 0.4 = 2.8, and -0.9 stops at -7. The sum itself is not held, so a full key and a full tilt the
  // same way give 14, and opposite ones cancel.
  const std::vector<Case> cases{
      {0, 0, 0},       {1, 0, 7},      {-1, 0, -7},    {0.5f, 0, 3.5f}, {0, 0.25f, 7},
      {0, 0.1f, 2.8f}, {0, -0.9f, -7}, {1, 0.25f, 14}, {-1, 0.25f, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(JumpZombieController::SteeringSpeed(c.axis, c.tiltX), c.speed, 1e-4f)
        << "axis " << c.axis << " tilt " << c.tiltX;
}

TEST(JumpClimber, SetUpTurnsTheRootSetsTheClimbGravityAndKeepsTheStartPose) {
  Climb climb({0, 2, 1});
  // The climber sets itself up during this frame; gravity, facing and start pose are not there to
  // check before it.
  climb.Frame();
  EXPECT_TRUE(climb.climber->IsOwner());
  const Vector3 g = PhysicsWorld::Of(climb.app).gravity();
  EXPECT_NEAR(g.y, -12.81f, 1e-4f);
  EXPECT_NEAR(g.x, 0, 1e-6f);
  // Its own -z looks along world +z.
  const Vector3 back = climb.pers->transform().TransformDirection({0, 0, -1});
  EXPECT_NEAR(back.z, 1, 1e-4f);
  // Set-up comes after the first physics step: the pose it keeps has fallen that step.
  EXPECT_NEAR(climb.climber->startPos.z, 1, 1e-4f);
  // One step from rest falls g × 0.02 × 0.02, about 0.005 at 12.81, so the margin of 0.01 covers
  // it.
  EXPECT_NEAR(climb.climber->startPos.y, 2, 0.01f);
}

TEST(JumpClimber, TheFirstControlFrameHopsAndAJumpFromTheGroundRisesAboutFourUnits) {
  Climb climb;
  climb.Box("Floor", {0, -0.5f, 0}, {4, 1, 20});
  climb.Frames(20);  // plays from the first frame: the hop comes at once
  EXPECT_FALSE(climb.climber->ifImpuls);
  climb.Seconds(1);
  ASSERT_TRUE(climb.climber->GroundHit().has_value());
  EXPECT_TRUE(climb.climber->canJump);

  const float ground = climb.Position().y;
  climb.Click();
  // The jump is spent in the very frame of the click, before physics has moved the body, so a
  // second click cannot push again.
  EXPECT_FALSE(climb.climber->canJump);
  float peak = ground;
  // The rise lasts 10 / 12.81 = 0.78 s, about 39 frames, so 80 frames surely contain the peak.
  // Moving in whole steps shifts that peak by about 0.1, which the tolerance allows for.
  for (int i = 0; i < 80; ++i) {
    climb.Frame();
    peak = std::max(peak, climb.Position().y);
  }
  // 5000 over one 0.02 s step on mass 10: 10 units/s, under 12.81: 3.9 units.
  EXPECT_NEAR(peak - ground, 3.9f, 0.25f);
}

TEST(JumpClimber, TheStartHopIsSmallAndAClickInTheAirDoesNotJump) {
  Climb climb;
  climb.Box("Floor", {0, -0.5f, 0}, {4, 1, 20});
  climb.Seconds(1);
  climb.climber->ResetP();  // hop again from the floor
  float peak = climb.Position().y;
  // The hop tops out after 3 / 12.81 = 0.23 s, later than these ten frames (0.2 s). The climber is
  // therefore still going up when canJump is read, yet already close enough to 0.35 for the height
  // check.
  for (int i = 0; i < 10; ++i) {
    climb.Frame();
    peak = std::max(peak, climb.Position().y);
  }
  // 1500: 3 units/s, about 0.35 high.
  EXPECT_NEAR(peak, 0.35f, 0.1f);
  EXPECT_FALSE(climb.climber->canJump) << "rising from the hop";
  const float before = climb.Position().y;
  climb.Click();
  // After 30 frames (0.6 s) the hop is over, whereas a jump at 10 units/s would still have the
  // climber more than 3 units up.
  climb.Frames(30);
  EXPECT_LT(climb.Position().y, before + 0.1f) << "no jump in the air";
}

TEST(JumpClimber, WalkingOffAnEdgeLeavesOneJumpWhileFalling) {
  Climb climb;
  climb.Box("Ledge", {0, -0.5f, 0}, {4, 1, 1});
  climb.Seconds(1);
  ASSERT_TRUE(climb.climber->canJump);
  climb.Hold(KeyCode::D, true);
  // The ledge ends at z = 0.5. The loop stops as soon as no ground ray hits, and the cap of 60
  // frames keeps it from running on forever if that never happens.
  for (int i = 0; i < 60 && climb.climber->GroundHit(); ++i) climb.Frame();
  climb.Hold(KeyCode::D, false);
  climb.Frames(3);
  ASSERT_FALSE(climb.climber->GroundHit().has_value());
  ASSERT_LT(climb.body->velocity().y, 0);
  EXPECT_TRUE(climb.climber->canJump);
  climb.Click();
  // The control ran after the click frame's physics, so the push needs this further frame to reach
  // the velocity.
  climb.Frame();
  EXPECT_GT(climb.body->velocity().y, 5) << "the jump kept from the ledge";
}

TEST(JumpClimber, KeysSteerAlongZAtSevenAndLeanTheModel) {
  Standing climb;
  const float z0 = climb.Position().z;
  climb.Hold(KeyCode::D, true);
  climb.Seconds(0.5f);  // the axis is at 1 after a third of a second
  EXPECT_NEAR(climb.climber->vectorControlLvLJump, 7, 1e-3f);
  // The lean has the opposite sign to the speed. The engine reports this angle as 283, which
  // ModelYaw folds to 283 - 360 = -77.
  EXPECT_NEAR(climb.ModelYaw(), -77, 0.5f);
  EXPECT_NEAR(climb.anim->GetFloat("speed"), 7.0f / 3, 1e-3f);
  // The distance is measured from here because the axis was still building up before: 0.5 s at the
  // full 7 gives 3.5.
  const float z1 = climb.Position().z;
  EXPECT_GT(z1, z0);
  climb.Seconds(0.5f);
  EXPECT_NEAR(climb.Position().z - z1, 3.5f, 0.15f);
  climb.Hold(KeyCode::D, false);
  climb.Hold(KeyCode::A, true);
  // Going from 1 to -1 at three units of axis a second takes about two thirds of a second, so the
  // opposite steering is complete by then.
  climb.Seconds(1);
  EXPECT_LT(climb.climber->vectorControlLvLJump, 0);
  EXPECT_NEAR(climb.ModelYaw(), 77, 0.5f);
}

TEST(JumpClimber, WallsStopTheSteeringButScoreGatesAndEndZonesDoNot) {
  struct Case {
    const char* tag;
    bool trigger;
    bool stops;
  };
  // The tag decides, not whether the box is a trigger: a trap stops the steering although it is a
  // trigger, while gates and end zones let it pass.
  const std::vector<Case> cases{{Tags::kUntagged, false, true},
                                {Tags::kTrap, true, true},
                                {Tags::kRide, false, true},
                                {Tags::kScore, true, false},
                                {Tags::kEnd, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Standing climb;
    GameObject* wall = climb.Box("Wall", {0, 1, 1.5f}, {2, 2, 0.2f}, c.tag, c.trigger);
    EXPECT_EQ(JumpZombieController::StopsSteering(*wall), c.stops);
    climb.Hold(KeyCode::D, true);
    // Unhindered, 1.5 s with the ramp-up covers about 9 units, which is past the wall but still
    // short of the floor's end at 10.
    climb.Seconds(1.5f);
    if (c.stops) {
      // The wall's face is at 1.4: the 0.4 rays stop the character about 0.4 before it.
      EXPECT_LT(climb.Position().z, 1.05f);
      EXPECT_GT(climb.Position().z, 0.8f);
      // The key is still held, so the zero comes from the wall check and not from a lack of input.
      EXPECT_EQ(climb.climber->vectorControlLvLJump, 0);
    } else {
      EXPECT_GT(climb.Position().z, 3) << "went through";
    }
  }
}

TEST(JumpClimber, RidesABlokBlockAndIsReleasedWhenNoGroundRayHits) {
  struct Case {
    const char* tag;
    bool rides;
  };
  for (const Case& c : std::vector<Case>{{Tags::kRide, true}, {Tags::kUntagged, false}}) {
    SCOPED_TRACE(c.tag);
    Climb climb;
    GameObject* block = climb.Box("Block", {0, -0.2f, 0}, {1.4f, 0.4f, 1.6f}, c.tag);
    climb.Seconds(1);
    ASSERT_TRUE(climb.climber->GroundHit().has_value());
    // Both blocks are ground alike; the ride tag alone makes the character a child of the block.
    EXPECT_EQ(climb.pers->transform().parent(), c.rides ? &block->transform() : nullptr);
    if (!c.rides) continue;
    // The block slides 1 unit along z: the character goes with it.
    const float z0 = climb.Position().z;
    for (int i = 0; i < 50; ++i) {
      block->transform().SetPosition(block->transform().position() + Vector3{0, 0, 0.02f});
      climb.Frame();
    }
    EXPECT_NEAR(climb.Position().z - z0, 1.0f, 0.05f);
    EXPECT_TRUE(climb.climber->GroundHit().has_value());
    // Walking off its edge: once neither ground ray hits, the character lets go.
    climb.Hold(KeyCode::D, true);
    for (int i = 0; i < 100 && climb.climber->GroundHit(); ++i) climb.Frame();
    ASSERT_FALSE(climb.climber->GroundHit().has_value());
    // The loop ends after a frame that left no ground below. This frame's control is the one that
    // sees it and lets go.
    climb.Frame();
    EXPECT_EQ(climb.pers->transform().parent(), nullptr);
  }
}

TEST(JumpClimber, AnUntaggedGroundLeavesTheRiderOnItsBlock) {
  Climb climb;
  GameObject* block = climb.Box("Block", {0, -0.2f, 0}, {1.4f, 0.4f, 1.6f}, Tags::kRide);
  climb.Seconds(1);
  ASSERT_EQ(climb.pers->transform().parent(), &block->transform());
  // Something else under the feet (the block is still there as well): the parent stays.
  GameObject* other = climb.Box("Other", {0, -0.1f, 0.3f}, {1.4f, 0.3f, 0.6f});
  climb.Frames(3);
  ASSERT_TRUE(climb.climber->GroundHit().has_value());
  // The other box's top is at -0.1 + 0.15 = 0.05, a little above the block's 0, so the downward
  // ray meets it first.
  EXPECT_EQ(&climb.climber->GroundHit()->collider->gameObject(), other);
  EXPECT_EQ(climb.pers->transform().parent(), &block->transform());
}

TEST(JumpClimber, InTheAirTheRunningSpeedIsZero) {
  Standing climb;
  climb.Hold(KeyCode::D, true);
  climb.Seconds(0.5f);
  ASSERT_GT(climb.anim->GetFloat("speed"), 2);
  climb.Click();
  // The key stays down and the flight lasts about 1.5 s, so 0.1 s after the click the zero can
  // come from being airborne alone.
  climb.Frames(5);
  EXPECT_EQ(climb.anim->GetFloat("speed"), 0);
}

TEST(JumpClimber, RevivalPutsItBackDetachedAndHopsAgain) {
  Climb climb({0, 0.5f, 0});
  GameObject* block = climb.Box("Block", {0, -0.2f, 0}, {1.4f, 0.4f, 1.6f}, Tags::kRide);
  climb.Seconds(1);
  climb.Hold(KeyCode::D, true);
  climb.Seconds(0.3f);
  ASSERT_EQ(climb.pers->transform().parent(), &block->transform());
  climb.Hold(KeyCode::D, false);

  // No frame runs before the checks that follow, so detaching, moving back, straightening up and
  // arming the hop all happen within this call.
  climb.shell->ResetPosition();
  EXPECT_EQ(climb.pers->transform().parent(), nullptr);
  EXPECT_NEAR(climb.Position().z, climb.climber->startPos.z, 1e-4f);
  EXPECT_NEAR(climb.Position().y, climb.climber->startPos.y, 1e-4f);
  // The character goes back to its height at set-up, half a unit above the block, not to where it
  // last stood.
  EXPECT_NEAR(climb.Position().y, 0.5f, 0.01f);
  EXPECT_TRUE(climb.climber->ifImpuls);
  EXPECT_EQ(climb.anim->GetFloat("speed"), 0);
  EXPECT_NEAR(climb.ModelYaw(), 0, 1e-3f);
  climb.Frame();
  EXPECT_FALSE(climb.climber->ifImpuls) << "the hop of the new life";
}

// Another player's copy: no view of this client's, so not its own.
struct Copy : Climb {
  GameObject* copy = nullptr;
  JumpZombieController* shown = nullptr;
  Animator* copyAnim = nullptr;
  Copy() {
    copy = app.Instantiate(kLevelCharacterTemplate, {0, 5, 0});
    shown = copy->GetComponent<JumpZombieController>();
    copyAnim = copy->GetComponent<Animator>();
    // Only the app is stepped: the copy has to animate itself without the shell's control. This
    // first frame lets it set itself up before a test moves it.
    app.Frame(kStep);
  }
  void MoveBy(Vector3 d) {
    copy->transform().SetPosition(copy->transform().position() + d);
    app.Frame(kStep);
  }
  float Yaw() const {
    float yaw = copy->GetChild(2)->transform().localEulerAngles().y;
    return yaw > 180 ? yaw - 360 : yaw;
  }
};

TEST(JumpClimber, ACopyShowsTakeOffsRunningAndTheLeanOfItsMotion) {
  Copy c;
  ASSERT_FALSE(c.shown->IsOwner());
  EXPECT_TRUE(c.copy->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_FALSE(c.copy->GetComponent<CapsuleCollider>()->enabled());
  c.MoveBy({0, 0.1f, 0});
  // A rise sets the take-off trigger and clears the flag; the sink after it sets the flag again.
  EXPECT_TRUE(c.copyAnim->IsTriggerSet("polet"));
  EXPECT_FALSE(c.shown->flyingNoMine);
  c.MoveBy({0, -0.1f, 0});
  EXPECT_TRUE(c.shown->flyingNoMine);
  // Level, 0.02 a frame along +z: running at 0.4, leaning toward 80 × clamp(17 × -0.02).
  for (int i = 0; i < 30; ++i) c.MoveBy({0, 0, 0.02f});
  EXPECT_NEAR(c.copyAnim->GetFloat("speed"), 0.4f, 1e-3f);
  // 17 × -0.02 = -0.34 lies within the clamp and gives -27.2 degrees. The lean eases in, hence 30
  // frames. At -0.1 a frame the product is 1.7, which is held to 1 and gives the full 80.
  EXPECT_NEAR(c.Yaw(), 80 * -0.34f, 0.5f);
  for (int i = 0; i < 30; ++i) c.MoveBy({0, 0, -0.1f});
  EXPECT_NEAR(c.Yaw(), 80, 0.5f) << "fast the other way: the full lean";
}

}  // namespace
}  // namespace romp::game
