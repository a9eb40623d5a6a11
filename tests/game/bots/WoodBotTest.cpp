// The wood duel's bot chops its real tree in the duels scene, away from every branch, to the top.

#include <gtest/gtest.h>

#include "game/bots/duels/WoodBot.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelBlockFixture.h"
#include "game/duels/wood/WoodSpawn.h"

namespace romp::game {
namespace {

constexpr int kWoodBlock = 2;

TEST(WoodBotSide, ChopsAwayFromTheBranchComingDown) {
  WoodBot bot(5);
  // The two codes differ: a branch is -1 for left and 1 for right, while the returned side is 0
  // for left and 1 for right.
  EXPECT_EQ(bot.ChooseSide(-1), 1) << "a branch on the left: chop from the right";
  EXPECT_EQ(bot.ChooseSide(1), 0) << "a branch on the right: chop from the left";
  // With no branch either side will do, so the call is repeated to check more than a single pick.
  for (int i = 0; i < 20; ++i) {
    const int side = bot.ChooseSide(0);
    EXPECT_TRUE(side == 0 || side == 1);
  }
}

TEST(WoodBotDuel, ReachesTheTopOfItsTreeWithoutBeingKnockedOut) {
  for (uint64_t seed : {3u, 11u, 27u}) {
    SCOPED_TRACE(seed);
    test_duels::DuelBlockScene scene;
    ASSERT_TRUE(scene.Open(kWoodBlock, seed));
    ASSERT_TRUE(scene.Start());
    auto* spawn = scene.block->GetComponentInChildren<WoodSpawn>();
    ASSERT_NE(spawn, nullptr);
    WoodBot bot(seed);
    const float length = static_cast<float>(scene.sync->timeForLevel);
    // Losing control ends the loop as well as running out of time, so leaving it proves nothing:
    // the checks below tell a chopped tree from an early stop.
    for (float t = 0; t < length && spawn->isControl; t += test_duels::kStep) {
      scene.app->Frame(test_duels::kStep);
      bot.Frame(*scene.app, *scene.block);
    }
    bot.Release(*scene.app);
    const net::ClientRoom* room = scene.session->client().Room();
    const net::PropertyMap& own = room->players.at(room->localNumber).properties;
    EXPECT_EQ(scene.scores->score, 100) << "every block chopped";
    // The fallback of -9 can't equal 99, so a property that was never written fails here instead
    // of passing unnoticed.
    EXPECT_EQ(IntOr(own, PlayerKeys::kCurrentNumberOfCube, -9), 99) << "never knocked out";
    EXPECT_TRUE(BoolOr(own, PlayerKeys::kFinish, false));
  }
}

}  // namespace
}  // namespace romp::game
