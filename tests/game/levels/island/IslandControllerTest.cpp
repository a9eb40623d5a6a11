/*
 * Tests how the island character charges, leaps, lands, falls and turns, and how another player's
 * copy shows its jumps. The first two tests call static functions of the controller without a
 * scene. The others use the island scene fixture, where Play must come first for the local
 * character: it waits for the ring and the intro, taps to start, and fills in the controller, body
 * and states. ComeDownOn then stands in for a leap by dropping the character over a chosen island.
 */
#include <gtest/gtest.h>

#include <string>

#include "IslandSceneFixture.h"
#include "engine/Input.h"
#include "present/anim/Animator.h"
#include "present/audio/AudioService.h"
#include "present/render/ParticleEffect.h"
#include "present/ui/RectTransform.h"

namespace romp::game::test_island {
namespace {

TEST(IslandChargeBar, TheBarGrowsToTheRightFromAFixedLeftEdge) {
  struct Case {
    float force, x, width;
  };
  // The bar is placed by its centre, so x has to move by half of what the width grows. For a force
  // of 75 the centre is at -37.5 and the width is 75, which leaves the left edge at -37.5 - 37.5 =
  // -75.
  const Case cases[] = {{0, -75, 0}, {75, -37.5f, 75}, {150, 0, 150}, {30, -60, 30}};
  for (const Case& c : cases) {
    // The x of 5 passed in is replaced by the computed one, while the y of 70 comes back
    // unchanged.
    const Vector2 at = IslandController::BarPosition(c.force, {5, 70});
    const Vector2 size = IslandController::BarSize(c.force);
    EXPECT_FLOAT_EQ(at.x, c.x) << c.force;
    EXPECT_FLOAT_EQ(at.y, 70) << "y is kept";
    EXPECT_FLOAT_EQ(size.x, c.width) << c.force;
    EXPECT_FLOAT_EQ(size.y, IslandController::kBarHeight);
    EXPECT_FLOAT_EQ(at.x - size.x * 0.5f, -75) << "left edge";
  }
}

TEST(IslandCharge, ThePrimaryPointerATouchOrSpaceHoldTheCharge) {
  struct Case {
    const char* what;
    void (*press)(Input&);
    bool held;
  };
  const Case cases[] = {
      {"left mouse button", [](Input& i) { i.FeedMouseButton(0, true); }, true},
      {"a finger",
       [](Input& i) {
         i.FeedTouchDown(3, {100, 100});
       },
       true},
      {"Space", [](Input& i) { i.FeedKey(KeyCode::Space, true); }, true},
      {"right mouse button", [](Input& i) { i.FeedMouseButton(1, true); }, false},
      {"another key", [](Input& i) { i.FeedKey(KeyCode::A, true); }, false},
      {"nothing", [](Input&) {}, false},
  };
  for (const Case& c : cases) {
    Input input;
    c.press(input);
    // The second BeginFrame moves past the frame in which the press arrived, so the check covers
    // holding and not merely the moment of pressing.
    input.BeginFrame(0.02f);
    input.BeginFrame(0.02f);  // still held a frame later
    EXPECT_EQ(IslandController::ChargeHeld(input), c.held) << c.what;
  }
}

struct IslandPlay : IslandScene {
  // Flying sounds played so far (the character's "jump" clip).
  int Flights() { return app->Get<AudioService>().PlayCount("jump"); }
};

TEST_F(IslandPlay, HoldingChargesAtThreeHundredASecondUpToOneFiftyAndTheBarShowsIt) {
  Play();
  auto* bar = app->scenes().Find(IslandController::kChargeBarName)->GetComponent<RectTransform>();
  app->input().FeedKey(KeyCode::Space, true);
  Seconds(0.2f);
  // 300 a second over 0.2 s gives 60. One frame adds 6, so the tolerance allows for a single frame
  // more or less.
  EXPECT_NEAR(controller->maxForce, 60, 6.5f);
  EXPECT_NEAR(bar->sizeDelta().x, controller->maxForce, 1e-3f);
  // 0.8 s of holding would give 240 without the limit, so the charge must have stopped at its
  // maximum by now.
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(controller->maxForce, IslandController::kMaxForce);
  EXPECT_FLOAT_EQ(bar->sizeDelta().x, IslandController::kBarWidth);
  EXPECT_FLOAT_EQ(bar->anchoredPosition().x, 0);
}

TEST_F(IslandPlay, ReleasingLeapsForwardAndUpByTheChargeOnTheBodysMass) {
  Play();
  Seconds(1);  // facing the next island
  const Vector3 forward = pers->transform().forward();
  app->input().FeedMouseButton(0, true);
  Seconds(0.2f);
  // Kept before the release, because the release puts maxForce back to 0.
  const float charge = controller->maxForce;
  ASSERT_GT(charge, 40);
  const int flights = Flights();
  app->input().FeedMouseButton(0, false);
  Frames(1);
  const Vector3 v = body->velocity();
  // The charge acts as an impulse, so the speed gained is charge / mass, given once along the
  // facing direction and once upward.
  const float expected = charge / body->mass();
  EXPECT_NEAR(v.x, forward.x * expected, 0.5f);
  EXPECT_NEAR(v.z, forward.z * expected, 0.5f);
  EXPECT_NEAR(v.y, expected, 0.5f);
  EXPECT_FLOAT_EQ(controller->maxForce, 0);
  ParticleEffect* jet = controller->jetFire.Get();
  ASSERT_NE(jet, nullptr);
  EXPECT_TRUE(jet->isPlaying());
  // A charge of 60 makes the jet burn for 0.3 s, so a longer hold also gives a longer flame.
  EXPECT_NEAR(jet->settings.duration, charge / 200, 1e-4f);
  EXPECT_EQ(Flights(), flights + 1);
  Seconds(0.3f);
  EXPECT_FALSE(controller->canPersJump) << "in the air";
  EXPECT_FALSE(controller->canPersRotare);
}

TEST_F(IslandPlay, AReleaseWithoutChargeGivesNoImpulseButSoundsAndClearsTheCharge) {
  Play();
  controller->maxForce = 0;
  // With a rate of 0 the button can be held for several frames and the charge is still 0 at the
  // release.
  controller->speedForce = 0;  // the press itself charges nothing
  app->input().FeedMouseButton(0, true);
  Frames(3);
  const int flights = Flights();
  app->input().FeedMouseButton(0, false);
  Frames(1);
  EXPECT_EQ(Flights(), flights + 1) << "the sound plays all the same";
  EXPECT_LT(body->velocity().Magnitude(), 0.05f);
  EXPECT_FLOAT_EQ(controller->maxForce, 0);
  EXPECT_TRUE(controller->canPersJump);
}

TEST_F(IslandPlay, ALandingScoresUnlessItIsOnTheIslandThatScoredLast) {
  Play();
  struct Case {
    int island;
    int streak;  // the score counter's streak after the landing
  };
  // Again on 1 scores nothing; 3 and then the earlier 2 both score.
  const Case cases[] = {{1, 1}, {1, 1}, {3, 2}, {2, 3}, {0, 3}, {2, 4}};
  for (const Case& c : cases) {
    ComeDownOn(Island(c.island));
    EXPECT_EQ(controller->numberOfIsland, c.island);
    // The target is the island after the one landed on, even when that landing did not score.
    EXPECT_EQ(controller->loocAtIsl.Get(), Island(c.island + 1)) << c.island;
    EXPECT_EQ(Score()->score, c.streak) << "landing on " << c.island;
    EXPECT_TRUE(controller->canPersJump);
  }
}

TEST_F(IslandPlay, ALandingStopsTheForwardMotionAndKeepsHalfTheFall) {
  Play();
  GameObject* island = Island(1);
  pers->transform().SetPosition(island->transform().position() + Vector3{0, 0.45f, 0});
  // Both flags are cleared as if the character were in the air, so that the next frame counts as a
  // landing and not as standing still.
  controller->canPersJump = false;
  controller->canPersRotare = false;
  body->SetVelocity({3, -4, 2});
  Frames(1);
  EXPECT_EQ(controller->numberOfIsland, 1);
  const Vector3 v = body->velocity();
  EXPECT_NEAR(v.x, 0, 1e-4f);
  EXPECT_NEAR(v.z, 0, 1e-4f);
  EXPECT_LT(v.y, 0);
  // Half of -4 is -2, and gravity may add a little to it. The bound of -3.5 rules out a fall that
  // was left whole.
  EXPECT_GT(v.y, -3.5f) << "about half of the fall is kept";
}

TEST_F(IslandPlay, FallingBelowTheSeaFellsAndTheRevivalStartsTheStreakOver) {
  Play();
  ComeDownOn(Island(1));
  ComeDownOn(Island(2));
  ASSERT_EQ(Score()->score, 2);
  // Just below zero height, which is enough to count as fallen in the next frame.
  pers->transform().SetPosition({pers->transform().position().x, -0.2f, 0});
  Frames(1);
  EXPECT_EQ(states->statePers, PlayerStates_1::kFallen);
  Frames(2);
  EXPECT_EQ(Score()->score, 0) << "a fall ends the streak";
  Seconds(1.5f);  // waiting for a tap
  // Press and release are both fed before the next frame, which makes a tap without any holding.
  app->input().FeedMouseButton(0, true);
  app->input().FeedMouseButton(0, false);
  Frames(3);
  ASSERT_EQ(states->statePers, PlayerStates_1::kPlaying);
  EXPECT_EQ(controller->numberOfIsland, 0);
  // The remembered scoring island has to be cleared too, or a first landing on the island that
  // scored last would not count.
  EXPECT_EQ(controller->oldScoreNumber, 0);
  EXPECT_EQ(controller->loocAtIsl.Get(), Island(1));
  // Put back where it appeared, it has come down on the start island meanwhile.
  const Vector3 p = pers->transform().position();
  EXPECT_NEAR(p.x, controller->defPose.x, 0.05f);
  EXPECT_NEAR(p.z, controller->defPose.z, 0.05f);
  EXPECT_NEAR(p.y, Island(0)->transform().position().y, 0.05f);
  ComeDownOn(Island(1));
  EXPECT_EQ(Score()->score, 1) << "island 1 counts again";
}

TEST_F(IslandPlay, TheCharacterTurnsTowardTheNextIslandAtTenUnitsASecond) {
  Play();
  ComeDownOn(Island(5));
  // Just landed: it turns from where it looked.
  Seconds(2);
  const Vector3 p = pers->transform().position();
  const Vector3 n = Island(6)->transform().position();
  // The height difference is left out and the length brought to 1, so the dot product below is the
  // cosine of the angle between the two directions. A value above 0.999 means less than about 2.6
  // degrees apart.
  Vector3 to{n.x - p.x, 0, n.z - p.z};
  to = to * (1 / to.Magnitude());
  const Vector3 f = pers->transform().forward();
  EXPECT_GT(f.x * to.x + f.z * to.z, 0.999f);
  EXPECT_NEAR(f.y, 0, 1e-4f) << "it only turns about the vertical";
}

// Another player's copy simulates nothing: it shows the jump while its stream rises by more
// than 0.1 in a frame and stands again once it rises by less than 0.01.
TEST_F(IslandPlay, AnotherPlayersCopyOnlyShowsTheJumpFromItsMotion) {
  Frames(2);
  // Made straight from the template and not spawned by the session for the local player, so the
  // controller does not take it as its own.
  GameObject* copy = app->templates().Instantiate(kLevelCharacterTemplate, {0, 5, 0});
  ASSERT_NE(copy, nullptr);
  Frames(1);
  auto* c = copy->GetComponent<IslandController>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->mine);
  EXPECT_TRUE(copy->GetComponent<Rigidbody>()->isKinematic());
  auto* copyAnim = copy->GetComponent<Animator>();
  struct Step {
    float rise;
    bool jump;
  };
  // A rise of 0.05 lies between the two limits and leaves the jump as it was, here still on. A
  // rise of 0.005 ends it, and a fall ends it as well.
  const Step steps[] = {
      {0.2f, true}, {0.05f, true}, {0.005f, false}, {0.15f, true}, {-0.3f, false}};
  for (const Step& s : steps) {
    copy->transform().SetPosition(copy->transform().position() + Vector3{0, s.rise, 0});
    Frames(1);
    EXPECT_EQ(copyAnim->GetBool(IslandController::kJump), s.jump) << "rise " << s.rise;
  }
}

}  // namespace
}  // namespace romp::game::test_island
