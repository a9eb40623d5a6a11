/*
 * Plays whole walking duels with their bots in the real scene, one test run for each block and
 * seed in the list at the end. A run opens the block, starts the walking, then steps the scene and
 * the bot in turn until the local player's finish flag is set in the room or the duel's time is
 * used up. Finishing and the score are checked separately, so a bot that gets through with too few
 * points still fails.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../duels/WalkingDuelFixture.h"
#include "game/bots/DuelBot.h"
#include "game/core/RoomValues.h"

namespace romp::game {
namespace {

// A walking duel's bot plays it alone in the real scene: it must finish before the time runs
// out, with at least `minScore`.
struct Case {
  // One index picks the scene's block, the bot and the level time, so the three always belong to
  // the same duel.
  int block;
  const char* duel;
  int minScore;
  uint64_t seed;
};

class WalkingDuelBots : public ::testing::TestWithParam<Case> {};

// With no room or no local player yet the answer is "not finished", so it can be asked at any
// point of the run.
bool Finished(App& app) {
  const net::ClientRoom* room = CurrentRoom(app);
  return room && room->Local() && BoolOr(room->Local()->properties, PlayerKeys::kFinish, false);
}

TEST_P(WalkingDuelBots, TheBotFinishesItsDuelWithASensibleScore) {
  const Case c = GetParam();
  test_duels::WalkingDuelScene duel;
  ASSERT_TRUE(duel.Open(c.block, c.seed));
  ASSERT_NE(duel.StartWalking(), nullptr);
  std::unique_ptr<DuelBot> bot = MakeDuelBot(c.block, c.seed);
  ASSERT_NE(bot, nullptr) << c.duel;
  // The division is cut to whole steps, so the run never goes past the level time.
  const int frames =
      static_cast<int>(DuelBlocks().at(static_cast<size_t>(c.block)).levelTime / test_duels::kStep);
  int played = 0;
  for (; played < frames && !Finished(*duel.app); ++played) {
    duel.Frames(1);
    // Frames where the bot is held back, outside play or with the block inactive, still count in
    // `played` and use up the time.
    if (duel.sync->stateTimes == SyncScreept2::kPlay && duel.block->activeInHierarchy())
      bot->Frame(*duel.app, *duel.block);
  }
  bot->Release(*duel.app);
  EXPECT_TRUE(Finished(*duel.app))
      << c.duel << ": not through after " << played * test_duels::kStep << " s";
  EXPECT_GE(duel.scores->score, c.minScore) << c.duel;
  RecordProperty("seconds", std::to_string(played * test_duels::kStep));
}

INSTANTIATE_TEST_SUITE_P(Duels, WalkingDuelBots,
                         ::testing::Values(Case{6, "lava: up the tower into the portal", 80, 3},
                                           Case{4, "tall platforms: to the finish with coins", 8,
                                                5},
                                           Case{8, "falling floor: across to the finish", 110, 11},
                                           Case{8, "falling floor, another guess", 110, 12}),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           // Test names must be unique and free of spaces and punctuation, so the
                           // `duel` texts can't serve. The index tells the two falling floor runs
                           // apart: FallFloor2 and FallFloor3.
                           return std::string(param.param.block == 6   ? "Lava"
                                              : param.param.block == 4 ? "Tall"
                                                                       : "FallFloor") +
                                  std::to_string(param.index);
                         });

}  // namespace
}  // namespace romp::game
