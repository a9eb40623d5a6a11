#include <gtest/gtest.h>

#include "game/bots/BotApp.h"
#include "game/bots/TurnBot.h"
#include "game/levels/PlayerController_1.h"
#include "game/levels/zigzag/ZigZagPath.h"
#include "game/levels/zigzag/ZigZagTestSupport.h"
#include "game/match/PlayersScore.h"

namespace romp::game {
namespace {

using test_turn::TurnLevel;

// The bot alone on the real path: it taps to start, then clicks at the corners only. Half a
// minute without a fall covers dozens of corners of every length the path has.
TEST(TurnBot, StaysOnTheZigZagPathCornerAfterCornerAndScoresItsGates) {
  for (uint64_t seed : {1u, 7u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TurnLevel level;
    ASSERT_NE(level.runner, nullptr);
    TurnBot player(seed);
    auto* score = level.app.scenes().FindObjectOfType<PlayersScore>();
    ASSERT_NE(score, nullptr);
    int fallsOrDeaths = 0;
    int lastState = level.states->statePers;
    constexpr double kSeconds = 30;
    for (double t = 0; t < kSeconds; t += test_turn::kFrame) {
      level.Frame();
      const int state = level.states->statePers;
      if (state != lastState && (state == PlayerStates_1::kFallen || state == 2)) ++fallsOrDeaths;
      lastState = state;
      if (state == PlayerStates_1::kWaitingForTap)
        bot::Tap(level.app.input());
      else if (state == PlayerStates_1::kPlaying)
        player.Frame(level.app, *level.pers);
    }
    EXPECT_EQ(fallsOrDeaths, 0) << "at (" << level.Position().x << ", " << level.Position().z
                                << ")";
    // About 5.5 units a second along the path, each corner one click.
    const Vector3 moved = level.Position() - ZigZagPath::kStart;
    const float along = -moved.x + moved.z;
    EXPECT_GT(along, 5.5f * (kSeconds - 4));
    EXPECT_GT(player.turnsPressed(), 15);
    EXPECT_LT(player.turnsPressed(), static_cast<int>(along / ZigZagPath::kShortestRun) + 2)
        << "no clicks beyond the corners";
    EXPECT_GT(score->scoreBestInt, 8) << "a streak of gates in one life";
  }
}

// What the bot sees at the start: nothing to turn to while the first corner is out of sight,
// then the middle of the next run, coming nearer at running speed.
TEST(TurnBot, SeesTheMiddleOfTheNextRunAheadOfTheFirstCorner) {
  TurnLevel level;
  ASSERT_TRUE(level.StartRunning());
  const ZigZagPath::Segment first = ZigZagPath::Layout().front();
  bool sawIt = false;
  for (int i = 0; i < 200 && level.Position().x > first.to.x + 0.3f; ++i) {
    level.Frame();
    const float toCorner = level.Position().x - first.to.x;
    const std::optional<float> ahead = TurnBot::NextRunAhead(*level.runner);
    if (toCorner > TurnBot::kLookAhead) {
      EXPECT_FALSE(ahead.has_value()) << toCorner;
    } else if (toCorner < TurnBot::kLookAhead - ZigZagPath::kWidth) {
      ASSERT_TRUE(ahead.has_value()) << toCorner;
      EXPECT_NEAR(*ahead, toCorner, 2 * TurnBot::kRayStep);
      sawIt = true;
    }
  }
  EXPECT_TRUE(sawIt);
}

}  // namespace
}  // namespace romp::game
