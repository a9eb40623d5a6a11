#include <gtest/gtest.h>

#include <cmath>

#include "game/levels/zigzag/ZigZagPath.h"
#include "game/levels/zigzag/ZigZagTestSupport.h"

namespace romp::game {
namespace {

using test_turn::TurnLevel;

constexpr float kSpeed = ZigZagController::kRunSpeed;
// What the path's friction may take off the speed written before a step.
constexpr float kFriction = 0.4f;

// Yaw in [0, 360).
float Wrapped(float yaw) {
  float y = std::fmod(yaw, 360.0f);
  return y < 0 ? y + 360 : y;
}

TEST(ZigZagController, SetUpGivesTheLevelItsGravityAndTheRunnerItsStartPose) {
  TurnLevel level;
  ASSERT_NE(level.runner, nullptr);
  EXPECT_TRUE(level.runner->IsOwner());
  EXPECT_TRUE(level.runner->enabled());
  const Vector3 g = PhysicsWorld::Of(level.app).gravity();
  EXPECT_FLOAT_EQ(g.y, -12.81f);
  EXPECT_FLOAT_EQ(g.x, 0);
  EXPECT_FLOAT_EQ(g.z, 0);
  // Where the spawner put it, on the first run, facing down it.
  EXPECT_NEAR(level.runner->startPos.y, 0.5f, 0.01f);
  EXPECT_NEAR(Wrapped(level.runner->startRot.EulerAngles().y), 0, 1e-3f);
  EXPECT_FALSE(level.runner->pravo);
  EXPECT_TRUE(level.runner->raz);
}

// The heading after each tap, and the velocity it runs at on the path: always to the
// character's left, so -x at yaw 0 and +z at yaw 90.
TEST(ZigZagController, EachTapSwapsTheHeadingAndTheRunnerRunsToItsLeft) {
  TurnLevel level;
  ASSERT_TRUE(level.StartRunning());
  level.Seconds(0.2);
  struct Step {
    const char* what;
    bool tap;
    bool pravo;
    float yaw;
    const char* trigger;  // fired by the tap; null: none
    Vector3 run;          // direction of the horizontal velocity
  };
  const Step steps[] = {
      {"started", false, false, 0, nullptr, {-1, 0, 0}},
      {"first tap", true, true, 90, ZigZagController::kRight, {0, 0, 1}},
      {"second tap", true, false, 0, ZigZagController::kLeft, {-1, 0, 0}},
      {"third tap", true, true, 90, ZigZagController::kRight, {0, 0, 1}},
  };
  const int flaps = level.Plays("jump");
  int taps = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    level.anim->ResetTrigger(ZigZagController::kLeft);
    level.anim->ResetTrigger(ZigZagController::kRight);
    if (s.tap) {
      level.Tap();
      ++taps;
    }
    level.Frame();  // a physics step on the new heading
    EXPECT_EQ(level.runner->pravo, s.pravo);
    EXPECT_FLOAT_EQ(level.runner->razvorot, s.yaw);
    EXPECT_NEAR(Wrapped(level.Yaw()), s.yaw, 1e-3f);
    for (const char* t : {ZigZagController::kLeft, ZigZagController::kRight})
      EXPECT_EQ(level.anim->IsTriggerSet(t), s.trigger && std::string(t) == s.trigger) << t;
    const Vector3 v = level.body->velocity();
    EXPECT_NEAR(v.x, s.run.x * kSpeed, kFriction);
    EXPECT_NEAR(v.z, s.run.z * kSpeed, kFriction);
    EXPECT_EQ(level.Plays("jump"), flaps + taps) << "every turn sounds";
  }
  EXPECT_FALSE(level.anim->GetBool(ZigZagController::kStoit)) << "it runs";
}

// Missing the first corner: in the air the runner keeps its speed, below 0.3 it keeps only the
// fall, the fall is reported once however long it lasts, and the revival brings it back to its
// start, heading -x; the first tap then turns it to +z again.
TEST(ZigZagController, AMissedTurnFellsOnceAndTheRevivalStartsTheRunAgain) {
  TurnLevel level;
  ASSERT_TRUE(level.StartRunning());
  const Vector3 start = level.runner->startPos;
  const int falls = level.Plays("fall");
  bool sawAirborneRun = false;
  for (int i = 0; i < 600 && level.Position().y >= ZigZagController::kFallHeight; ++i) {
    level.Frame();
    if (!level.runner->OnGround() && level.Position().y >= ZigZagController::kFallHeight &&
        level.Position().y < ZigZagPath::kTop - 0.02f) {
      EXPECT_NEAR(level.body->velocity().x, -kSpeed, kFriction) << "off the edge it flies on";
      sawAirborneRun = true;
    }
  }
  ASSERT_LT(level.Position().y, ZigZagController::kFallHeight) << "past the corner it fell";
  EXPECT_TRUE(sawAirborneRun);
  EXPECT_LT(level.Position().x, ZigZagPath::kStart.x - ZigZagPath::kFirstRun);
  level.Frame();
  EXPECT_EQ(level.states->statePers, PlayerStates_1::kFallen);
  EXPECT_FALSE(level.runner->raz);
  EXPECT_FLOAT_EQ(level.body->velocity().x, 0) << "below the path only the fall is kept";
  EXPECT_EQ(level.Plays("fall"), falls + 1);

  // Even were it still playing, the fall of this life is not reported again.
  level.states->statePers = PlayerStates_1::kPlaying;
  level.Seconds(0.3);
  EXPECT_EQ(level.states->statePers, PlayerStates_1::kPlaying);
  EXPECT_EQ(level.Plays("fall"), falls + 1);
  level.states->statePers = PlayerStates_1::kFallen;

  for (int i = 0; i < 120 && level.states->statePers != PlayerStates_1::kWaitingForTap; ++i)
    level.Frame();
  ASSERT_EQ(level.states->statePers, PlayerStates_1::kWaitingForTap);
  level.Frame();  // the states revive it as they enter the state
  EXPECT_NEAR((level.Position() - start).Magnitude(), 0, 0.05f);
  EXPECT_NEAR(Wrapped(level.Yaw()), 0, 1e-3f);
  EXPECT_TRUE(level.runner->raz);
  EXPECT_FALSE(level.runner->pravo);
  EXPECT_FLOAT_EQ(level.runner->razvorot, 0);
  level.Seconds(0.3);
  EXPECT_TRUE(level.anim->GetBool(ZigZagController::kStoit)) << "waiting, it stands";

  level.Tap();  // starts the run again
  ASSERT_EQ(level.states->statePers, PlayerStates_1::kPlaying);
  level.Frame();  // a click lasts a frame: the next one comes a frame later
  level.Tap();
  EXPECT_TRUE(level.runner->pravo) << "the first turn of a life goes to +z";
  EXPECT_NEAR(Wrapped(level.Yaw()), 90, 1e-3f);
  EXPECT_TRUE(level.anim->IsTriggerSet(ZigZagController::kRight));
}

// Below the fall height a tap turns nothing: the only thing that happens is the fall.
TEST(ZigZagController, ATapBelowTheFallHeightDoesNothing) {
  TurnLevel level;
  ASSERT_TRUE(level.StartRunning());
  const int flaps = level.Plays("jump");
  // Beside the path, just under the fall height.
  Vector3 p = level.Position();
  level.pers->transform().SetPosition({p.x, ZigZagController::kFallHeight - 0.05f, p.z - 3});
  level.anim->ResetTrigger(ZigZagController::kRight);
  level.Tap();
  EXPECT_FALSE(level.runner->pravo);
  EXPECT_NEAR(Wrapped(level.Yaw()), 0, 1e-3f);
  EXPECT_FALSE(level.anim->IsTriggerSet(ZigZagController::kRight));
  EXPECT_EQ(level.Plays("jump"), flaps);
  EXPECT_EQ(level.states->statePers, PlayerStates_1::kFallen);
}

}  // namespace
}  // namespace romp::game
