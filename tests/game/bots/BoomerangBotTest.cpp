// The boomerang duel's bot plays the duel in the duels scene to the end of its time.

#include <gtest/gtest.h>

#include "game/bots/duels/BoomerangBot.h"
#include "game/duels/DuelBlockFixture.h"
#include "game/duels/boomerang/BoomerangNames.h"
#include "game/duels/boomerang/TintaklesSpawn.h"

namespace romp::game {
namespace {

constexpr int kBoomerangBlock = 5;

TEST(BoomerangBotSweep, PredictsTheTentacleThroughItsTurns) {
  struct Case {
    float x, z;
    bool left;
    float t, expected;
  };
  // At z 7 the sweep turns at -5 and 3.2, checked once a frame as the tentacles do (a turn
  // comes up to two frames' travel late).
  const Case cases[] = {
      {0, 7, false, 0.5f, 1.5f},  // straight on
      {0, 7, true, 1, -3},        // straight on, the other way
      {2, 7, false, 1, 1.4f},     // 1.2 to the turn at 3.2 and 1.8 back
      {-4, 9, true, 1, -7},       // at z 9 the turn is at -7: no turn yet
      {-4, 7, true, 1, -3},       // 1 to the turn at -5, 2 back
  };
  for (const Case& c : cases)
    EXPECT_NEAR(BoomerangBot::SweptX(c.x, c.z, c.left, 3, c.t), c.expected, 0.13f)
        << c.x << " at z " << c.z;
}

TEST(BoomerangBotDuel, ThrowsAtTentaclesAndScoresUntilTheTimeRunsOut) {
  test_duels::DuelBlockScene scene;
  ASSERT_TRUE(scene.Open(kBoomerangBlock, 11));
  ASSERT_TRUE(scene.Start());
  BoomerangBot bot(3);
  const float length = static_cast<float>(scene.sync->timeForLevel);
  float t = 0;
  for (; t < length + 5 && scene.sync->stateTimes == SyncScreept2::kPlay; t += test_duels::kStep) {
    scene.app->Frame(test_duels::kStep);
    bot.Frame(*scene.app, *scene.block);
  }
  bot.Release(*scene.app);
  EXPECT_GE(t, length - 1) << "the duel ends by its time";
  EXPECT_NE(scene.sync->stateTimes, SyncScreept2::kPlay) << "the results follow its time";
  EXPECT_GE(bot.throws(), 5);
  EXPECT_GE(scene.scores->score, 15) << "at least three tentacles struck";
}

}  // namespace
}  // namespace romp::game
