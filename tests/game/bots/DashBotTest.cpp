/*
 * Tests the dash bot in two ways: its leap arithmetic by itself, then a played run in the island
 * scene. ChargeFor and LeapLength are checked as inverses of each other, and the run then shows
 * that charges chosen this way land on islands.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/bots/DashBot.h"
#include "game/levels/island/IslandSceneFixture.h"

namespace romp::game::test_island {
namespace {

constexpr float kMass = 10;
constexpr float kGravity = -20;

TEST(DashBotLeap, TheChargeForADistanceCarriesTheLeapThatFar) {
  for (float distance : {1.5f, 2.3f, 3.5f, 5.0f, 7.0f}) {
    const float charge = DashBot::ChargeFor(distance, kMass, kGravity, kStep);
    EXPECT_GT(charge, 0) << distance;
    EXPECT_LE(charge, IslandController::kMaxForce) << distance;
    // Feeds the charge back through LeapLength, so an error in either function shows up unless
    // both share it.
    EXPECT_NEAR(DashBot::LeapLength(charge, kMass, kGravity, kStep), distance, 1e-3f) << distance;
  }
  // Further needs more, and a full charge is the longest leap there is.
  EXPECT_LT(DashBot::ChargeFor(2, kMass, kGravity, kStep),
            DashBot::ChargeFor(4, kMass, kGravity, kStep));
  EXPECT_FLOAT_EQ(DashBot::ChargeFor(1000, kMass, kGravity, kStep), IslandController::kMaxForce);
}

// Without the stepped physics and the rays' reach a full charge would carry 2 v² / g.
TEST(DashBotLeap, AFullChargeLandsShortOfTheBallisticRangeByTheRaysReach) {
  const float v = IslandController::kMaxForce / kMass;
  // With speed v both up and forward, the flight lasts 2v / g and covers v times that: a v of 10
  // gives 1 s and 10 units.
  const float ballistic = 2 * v * v / std::fabs(kGravity);
  const float leap = DashBot::LeapLength(IslandController::kMaxForce, kMass, kGravity, 0);
  EXPECT_LT(leap, ballistic);
  EXPECT_GT(leap, ballistic - 1);
}

using DashBotPlay = IslandScene;

TEST_F(DashBotPlay, TheBotHopsFromIslandToIslandAndEveryLandingScores) {
  Play();
  DashBot bot(3);
  int fell = 0;
  int lastState = states->statePers;
  for (int frame = 0; frame < 60 * 50 && controller->numberOfIsland < 12; ++frame) {
    app->Frame(kStep);
    // Counts only the change into the fallen state, so a fall lasting many frames counts once.
    if (states->statePers == PlayerStates_1::kFallen && lastState != PlayerStates_1::kFallen)
      ++fell;
    lastState = states->statePers;
    if (states->statePers == PlayerStates_1::kPlaying)
      bot.Frame(*app, *pers);
    else
      bot.Release(*app);
  }
  EXPECT_EQ(fell, 0);
  EXPECT_GE(controller->numberOfIsland, 12) << "leaps pressed " << bot.leapsPressed();
  EXPECT_EQ(Score()->score, controller->numberOfIsland) << "one point per island on the way";
  // The bot still acts in the frame that reaches island 12, so one more leap may already be
  // pressed.
  EXPECT_LE(bot.leapsPressed(), controller->numberOfIsland + 1) << "no leap wasted";
}

}  // namespace
}  // namespace romp::game::test_island
