#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "HubWorld.h"
#include "LevelGame.h"
#include "game/bots/BotApp.h"
#include "game/bots/PartyBot.h"
#include "game/core/NetworkKeys.h"

namespace romp::test {
namespace {

using game::PartyBot;

// The level is cut to this many seconds of its shared clock (on every client alike), so the
// whole game stays short; what the bot does is the same.
constexpr int kLevelSeconds = 40;

// Two party bots on the simulated network open the start menu, press the hub, go from their
// hub room through portal 6 (the obstacle run), play its level, stand on the podium and leave
// back to the start menu, which hands them on to its lobby.
TEST(PartyBotScenario, TwoBotsPlayTheObstacleRunFromThePortalToThePodiumAndBack) {
  ScenarioWorld world(net::SimSettings{}, 1.0 / 30.0);
  PartyCrew crew(kLevelSeconds);
  for (int i = 0; i < 2; ++i) {
    App& app = OpenStartMenu(world, game::bot::Nickname(i),
                             [i](App& a) { game::bot::StoreIdentity(a, i); });
    crew.Add(app, i, game::Modes::kRun, 5);
  }
  const auto& bots = crew.bots;
  const std::vector<std::string>& warnings = crew.warnings;
  auto stepBots = [&] {
    crew.Step();
    return crew.AllBackAtMenu();
  };

  // The first goes alone; the second only once the first has its game room.
  ASSERT_TRUE(world.RunUntil(
      [&] {
        stepBots();
        return bots[0]->sent();
      },
      30));
  EXPECT_FALSE(bots[1]->sent());
  ASSERT_TRUE(world.RunUntil(
      [&] {
        stepBots();
        return bots[1]->sent();
      },
      30));
  EXPECT_TRUE(bots[0]->InGameRoom());

  // The level, the finish panel, the podium and the way back.
  ASSERT_TRUE(world.RunUntil(stepBots, kLevelSeconds + 60)) << "stuck: " << crew.Stages();
  EXPECT_TRUE(warnings.empty()) << warnings.front()
                                << " (the menu's hub or the portal was not walked into)";

  std::vector<int> places;
  for (auto& b : bots) {
    SCOPED_TRACE(b->nickname());
    const PartyBot::Result& r = b->result();
    EXPECT_EQ(r.room, bots[0]->result().room) << "matchmaking put both in one room";
    EXPECT_FALSE(r.room.empty());
    EXPECT_TRUE(r.reachedPodium);
    EXPECT_TRUE(r.backAtMenu);
    EXPECT_EQ(b->app().scenes().activeScene().buildIndex, game::Scenes::kEntry);
    EXPECT_TRUE(AtMenuLobby(b->app()));
    EXPECT_FALSE(ScenarioWorld::ClientOf(b->app()).InRoom()) << "the game room was left";
    places.push_back(r.place);
    // One level: its points were paid as coins and are the whole total, and the podium's
    // bonus (150 first, 75 second of two) went into both.
    const int bonus = r.place == 1 ? 150 : 75;
    EXPECT_GE(r.fullScore, bonus);
    EXPECT_EQ(r.coinsAfter - r.coinsBefore, r.fullScore);
    EXPECT_GT(b->runnerBot().jumpsPressed(), 0) << "the runner bot played the run";
  }
  EXPECT_EQ(places.size(), 2u);
  if (places.size() == 2) {
    EXPECT_NE(places[0], places[1]);
    EXPECT_EQ(places[0] + places[1], 3);
  }
}

// A bot whose way to its game room is cut once it has left the hub room looks for its
// patience and no longer, says so, and is done: a run does not wait on it until its time-out.
TEST(PartyBotScenario, ABotThatFindsNoGameRoomWithinItsPatienceSaysSoAndGivesUp) {
  constexpr double kPatience = 3;
  ScenarioWorld world(net::SimSettings{}, 1.0 / 30.0);
  App& app =
      OpenStartMenu(world, game::bot::Nickname(0), [](App& a) { game::bot::StoreIdentity(a, 0); });
  PartyBot bot(app, 0, game::Modes::kRun, 5);
  bot.SetWaitSeconds(kPatience);
  ASSERT_TRUE(world.RunUntil(
      [&] {
        bot.Update();
        PartyBot::SendTogether({&bot});
        return bot.stage() == PartyBot::Stage::Matching;
      },
      60));
  world.network().Sever(app.name());
  std::vector<std::string> warnings;
  auto step = [&] {
    bot.Update();
    for (std::string& w : bot.TakeWarnings()) warnings.push_back(std::move(w));
    return bot.Done();
  };
  EXPECT_FALSE(world.RunUntil(step, kPatience - 0.2)) << "gave up before its time";
  ASSERT_TRUE(world.RunUntil(step, 1));
  EXPECT_EQ(bot.stage(), PartyBot::Stage::GaveUp);
  EXPECT_TRUE(bot.result().gaveUp);
  EXPECT_FALSE(bot.result().reachedPodium);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], "Bot1: gave up looking for the game room of mode 6 after 3 s");
}

}  // namespace
}  // namespace romp::test
