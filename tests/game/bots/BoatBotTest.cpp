// The boat duel's bot rows its boat over the finish line in the duels scene.

#include <gtest/gtest.h>

#include "game/bots/duels/BoatBot.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelBlockFixture.h"
#include "game/duels/boat/BoatNames.h"
#include "net/client/ClientRoom.h"

namespace romp::game {
namespace {

constexpr int kBoatBlock = 7;

TEST(BoatBotHeading, TheTurnStillToComeIsAddedToTheHeading) {
  EXPECT_FLOAT_EQ(BoatBot::SettledYaw(10, 1, 100), 10 + 62.5f);
  EXPECT_FLOAT_EQ(BoatBot::SettledYaw(10, -1, 100), 10 - 62.5f);
  EXPECT_FLOAT_EQ(BoatBot::SettledYaw(10, 1, 0), 10);
}

class BoatBotDuel : public ::testing::TestWithParam<uint64_t> {};

TEST_P(BoatBotDuel, RowsOverTheFinishLineInTime) {
  test_duels::DuelBlockScene scene;
  ASSERT_TRUE(scene.Open(kBoatBlock, GetParam()));
  ASSERT_TRUE(scene.Start());
  BoatBot bot(GetParam());
  const float length = static_cast<float>(scene.sync->timeForLevel);
  auto finished = [&] {
    const net::ClientRoom* room = CurrentRoom(*scene.app);
    const net::Player* me = room ? room->Local() : nullptr;
    return me && BoolOr(me->properties, PlayerKeys::kFinish, false);
  };
  float t = 0;
  for (; t < length && !finished(); t += test_duels::kStep) {
    scene.app->Frame(test_duels::kStep);
    bot.Frame(*scene.app, *scene.block);
  }
  bot.Release(*scene.app);
  EXPECT_TRUE(finished()) << "still rowing after " << t << " s";
  // The boat's bow meets the finish line about 65 units from the start: 12 steps of 5.
  EXPECT_GE(scene.scores->score, 12 * 4);
  EXPECT_GT(bot.strokes(), 20);
}

INSTANTIATE_TEST_SUITE_P(Seeds, BoatBotDuel, ::testing::Values(1u, 2u, 5u));

}  // namespace
}  // namespace romp::game
