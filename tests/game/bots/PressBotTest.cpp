// The press bot: where it runs to from a press coming down, and a whole press duel played by
// it in the real scene.

#include <gtest/gtest.h>

#include "game/bots/duels/PressBot.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelBlockFixture.h"
#include "game/duels/press/PressNames.h"

namespace romp::game {
namespace {

TEST(PressBot, RunsToTheNearestFreeFloorFromUnderAPress) {
  using Danger = PressBot::Danger;
  struct Row {
    float x;
    std::vector<Danger> dangers;
    std::optional<float> to;
  };
  const float k = PressBot::kArrived;
  const Row rows[] = {
      {0, {}, std::nullopt},
      {0, {{1, 2}}, std::nullopt},                       // the press is beside it
      {0.2f, {{-0.5f, 0.5f}}, 0.5f + k},                 // nearer the right edge
      {-0.3f, {{-0.5f, 0.5f}}, -0.5f - k},               // nearer the left edge
      {0.4f, {{-0.5f, 0.5f}, {0.5f, 1.5f}}, -0.5f - k},  // the right is struck too
      {4.4f, {{4, 5}}, 4 - k},                           // not past the end wall
  };
  for (const Row& r : rows) {
    const auto to = PressBot::Escape(r.x, r.dangers, -4.5f, 4.5f);
    ASSERT_EQ(to.has_value(), r.to.has_value()) << r.x;
    if (to) {
      EXPECT_NEAR(*to, *r.to, 1e-4f) << r.x;
    }
  }
}

// Alone under the host's presses for the whole 60 s: the bot dodges them and is paid the
// survivor's 100 at the last second; the duel ends with its time.
TEST(PressBot, SurvivesAWholePressDuelInTheRealScene) {
  test_duels::DuelBlockScene scene;
  constexpr int kPressBlock = 1;
  ASSERT_TRUE(scene.Open(kPressBlock));
  scene.Start(kPressBlock);
  PressBot bot;
  int frames = 0;
  for (; frames < 70 * 50 && scene.sync->stateTimes == SyncScreept2::kPlay; ++frames) {
    scene.app->Frame(test_duels::kStep);
    bot.Frame(*scene.app, *scene.block);
  }
  bot.Release(*scene.app);
  EXPECT_NE(scene.sync->stateTimes, SyncScreept2::kPlay) << "the duel ended by its time";
  EXPECT_GT(frames, 55 * 50);
  EXPECT_EQ(scene.scores->score, 100) << "it was never caught";
}

}  // namespace
}  // namespace romp::game
