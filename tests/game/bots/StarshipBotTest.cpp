// The starship duel's bot flies the host's real course in the duels scene to the portal.

#include <gtest/gtest.h>

#include "game/bots/duels/StarshipBot.h"
#include "game/core/NetworkKeys.h"
#include "game/core/RoomValues.h"
#include "game/duels/DuelBlockFixture.h"
#include "game/duels/starship/StarshipController.h"

namespace romp::game {
namespace {

constexpr int kStarshipBlock = 3;

// Only the side of the spot and its distance from the meteors are checked, so the exact point may
// change without failing the test. A spot at exactly x = 0 counts as left.
TEST(StarshipBotSpot, KeepsClearOfMeteorsAndGoesForCoins) {
  struct Case {
    const char* what;
    StarshipBot::Sight sight;
    Vector2 at;
    bool wantRight;  // the spot lies to the right of x = 0
  };
  const std::vector<Case> cases{
      {"a wall on the left, coins on the right",
       {{{-4, 0},
         {-2.5f, 0},
         {-1, 0},
         {-4, 2},
         {-2.5f, 2},
         {-1, 2},
         {-4, -2},
         {-2.5f, -2},
         {-1, -2}},
        {{3, 0}},
        true},
       {-2, 0},
       true},
      {"a wall on the right",
       {{{4, 0}, {2.5f, 0}, {1, 0}, {1, 2}, {1, -2}}, {}, true},
       {2, 0},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Vector2 spot = StarshipBot::ChooseSpot(c.sight, c.at);
    EXPECT_EQ(spot.x > 0, c.wantRight) << spot.x;
    // In the first case the meteors stand 1.5 apart across and 2 apart up, so even the middle of
    // four is only 1.25 from each (0.75 across, 1 up). No point inside that wall passes: the spot
    // has to lie outside it.
    for (const Vector2& m : c.sight.meteors)
      EXPECT_GT(std::hypot(m.x - spot.x, m.y - spot.y), 1.3f) << "clear of the meteor at " << m.x;
  }
}

TEST(StarshipBotDuel, FliesTheCourseToThePortalWithAScore) {
  for (uint64_t seed : {5u, 13u}) {
    SCOPED_TRACE(seed);
    test_duels::DuelBlockScene scene;
    ASSERT_TRUE(scene.Open(kStarshipBlock, seed));
    ASSERT_TRUE(scene.Start());
    StarshipBot bot(seed);
    const float length = static_cast<float>(scene.sync->timeForLevel);
    const net::ClientRoom* room = scene.session->client().Room();
    // Looks the flag up afresh on each call, so the loop stops at the first step after it is set;
    // a missing flag reads as false.
    auto finished = [&] {
      return BoolOr(room->players.at(room->localNumber).properties, PlayerKeys::kFinish, false);
    };
    int best = 0;
    // Counts simulated seconds, not real ones. The scene steps before the bot, which so acts on
    // the state that frame left.
    for (float t = 0; t < length && !finished(); t += test_duels::kStep) {
      scene.app->Frame(test_duels::kStep);
      bot.Frame(*scene.app, *scene.block);
      // The peak serves only the failure message, where it tells points lost on the way from
      // points never won.
      best = std::max(best, scene.scores->score);
    }
    bot.Release(*scene.app);
    EXPECT_TRUE(finished()) << "the portal reached within the duel's time";
    EXPECT_GE(scene.scores->score, 40) << "coins taken, few meteors hit (best " << best << ")";
  }
}

}  // namespace
}  // namespace romp::game
