#include <gtest/gtest.h>

#include <string>

#include "game/bots/BotApp.h"
#include "game/bots/FlyBot.h"
#include "game/levels/flappy/FlySceneFixture.h"
#include "physics/Rigidbody.h"

namespace romp::game::test_fly {
namespace {

TEST(FlyBotPrediction, TheApexAfterAFlapFollowsTheHalvingRule) {
  // 4500 over one 0.02 s step on the mass 10 is +9 units/s, which climbs 81 / 2g from rest;
  // a fall is halved first, so a flap at -6 climbs about as much as 3 up would, and a flap at
  // -18 only stops the fall.
  const float g = 12.81f;
  struct Case {
    float vy;
    float low, high;  // the climb above the starting height
  };
  for (const Case c : {Case{0, 81 / (2 * g) - 0.25f, 81 / (2 * g) + 0.1f},
                       Case{-6, 9 / (2 * g) + 0.3f, 36 / (2 * g) + 0.1f}, Case{-18, -0.6f, 0}}) {
    SCOPED_TRACE(c.vy);
    const float climb = FlyBot::ApexAfterFlap(1, c.vy) - 1;
    EXPECT_GE(climb, c.low);
    EXPECT_LE(climb, c.high);
  }
  EXPECT_GT(FlyBot::ApexAfterFlap(1, 2), FlyBot::ApexAfterFlap(1, 0)) << "a rise is kept";
}

TEST(FlyBotPrediction, ItFlapsWhenFallingBelowItsAimUnlessThePushWouldReachTheTop) {
  FlyBot::Sight room;
  room.lowest = 0;
  room.highest = 2;
  room.aim = 0.3f;
  struct Case {
    const char* what;
    float y, vy;
    bool flap;
  };
  const Case cases[] = {
      {"falling past the aim", 0.25f, -6, true},
      {"falling above the aim", 1.5f, -3, false},
      {"rising below the aim", 0.1f, 2, false},
      {"falling slowly: the push would hit the top", 0.25f, -0.5f, false},
      {"at the top of a hop near the bottom: a frame later is soon enough", 0.1f, 0.4f, false},
      {"a flap a frame later would come too low", 0.12f, -3, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FlyBot::ShouldFlap(room, c.y, c.vy, 0.02f), c.flap) << c.what;
}

// The bot's seed only shifts its aim a little: every seed must fly the course.
struct FlyBotPlay : FlyScene, ::testing::WithParamInterface<uint64_t> {};

TEST_P(FlyBotPlay, TheBotFliesTheCourseThroughItsGapsAndScoresGates) {
  PlayerStates_1* states = WaitForFlyer();
  ASSERT_NE(states, nullptr);
  GameObject* flyer = OwnFlyer();
  FlyBot policy(GetParam());
  int deaths = 0, lastState = states->statePers, best = 0;
  float startZ = flyer->transform().position().z, furthest = 0;
  std::string where;
  for (int frame = 0; frame < 50 * 90; ++frame) {  // 90 s
    if (states->statePers == PlayerStates_1::kWaitingForTap) bot::Tap(app_->input());
    app_->Frame(kStep);
    const Vector3 p = flyer->transform().position();
    if (states->statePers == PlayerStates_1::kKilled && lastState != PlayerStates_1::kKilled) {
      ++deaths;
      where += " (z " + std::to_string(p.z) + " y " + std::to_string(p.y) + ")";
    }
    lastState = states->statePers;
    furthest = std::max(furthest, p.z - startZ);
    best = std::max(best, Score()->score);
    if (states->statePers == PlayerStates_1::kPlaying) policy.Frame(*app_, *flyer);
  }
  EXPECT_LE(deaths, 2) << "died at" << where;
  EXPECT_GT(furthest, 6 * 60) << "a minute of flight in one go; died at" << where;
  EXPECT_GE(best, 25) << "gates in a row";
}

INSTANTIATE_TEST_SUITE_P(Seeds, FlyBotPlay, ::testing::Values(5, 32, 41, 42, 7));

}  // namespace
}  // namespace romp::game::test_fly
